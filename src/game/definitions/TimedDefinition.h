#pragma once

#include "game/core/definitions/Definition.h"

#include <limits>

namespace duzeva::game {

/// A record that overrides another for a while. Times are milliseconds of server time.
class ITimedDefinition : public virtual Object {
public:
    /// The trigger time of an override that will not change any more.
    static constexpr double NEVER = std::numeric_limits<double>::max();

    /// When the answer of `isValid` changes next, or `NEVER`.
    virtual double closestTriggerTimeInTheFuture(double now) const = 0;
    virtual bool isValid(double now) const = 0;
};

/// A record whose values an override of the same id can replace.
class IHasTimedDefinitionPart : public virtual Object {
public:
    /// Puts the override in force. Null brings the record's own values back.
    virtual void setTimedDefinitionPart(ITimedDefinition* part) = 0;
};

/// An override that holds from its start time up to, but not at, its end time. With either missing it never holds.
class TimedOverride : public ITimedDefinition {
public:
    double closestTriggerTimeInTheFuture(double now) const override;
    bool isValid(double now) const override;

    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }

protected:
    void readTimeWindow(const DefinitionRow& row, const DefinitionParser& parser);

private:
    double _startTime = 0;
    double _endTime = 0;
};

/// The overridable values of a record: those of its own row, which it owns, or those of the override in force.
template <class Setting>
class TimedSetting {
public:
    void readDefault(const char* overrideTypeId, const DefinitionRow& row, const DefinitionParser& parser) {
        _default = make<Setting>(overrideTypeId);
        _default->initBy(row, parser);
    }

    void setOverride(ITimedDefinition* part) { _override = as<Setting>(part); }

    Ref<Setting> active() const {
        const Ref<Setting> current = _override.lock();
        return current ? current : _default;
    }

private:
    Ref<Setting> _default;
    Weak<Setting> _override;
};

} // namespace duzeva::game
