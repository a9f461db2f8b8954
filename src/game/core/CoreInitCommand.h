#pragma once

#include "core/context/SequenceMacro.h"

namespace duzeva::game {

class ICoreModel;

/// Starts the core when the application starts. Its only report of success is `CoreModelEvent::CORE_INITIALIZED`.
class CoreInitCommand final : public core::SequenceMacro {
public:
    static void describe(ClassBuilder<CoreInitCommand>& c);

    void dispatchComplete(bool success) override;

private:
    void prepare() override;

    Ref<ICoreModel> _coreModel;
};

} // namespace duzeva::game
