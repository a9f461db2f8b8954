#pragma once

#include "core/signals/Signal.h"
#include "game/core/StartupStep.h"

#include <functional>
#include <string>
#include <vector>

namespace duzeva::core {
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreModel;
class ICoreResourceService;
class IStaticDataDatabase;
class IStaticObject;

/// Builds a static data record from its id and the text of its file.
using StaticObjectFactory = std::function<Ref<IStaticObject>(const std::string& id, const std::string& text)>;

/// Loads one static data file, and reports once when it has it or has failed.
class FileLoader final : public virtual Object {
public:
    FileLoader(std::string resourceId, ICoreResourceService* coreResources);

    /// Asks for the file. The report may come at once, when the file is there already.
    void load();

    const std::string& resourceId() const { return _resourceId; }
    const std::string& result() const { return _result; }
    bool success() const { return _success; }
    const Value& error() const { return _error; }

    std::string staticObjectType;
    std::string objectReferenceId;
    StaticObjectFactory factory;

    core::Signal1<FileLoader*> onCompleteSignal;

private:
    void onFileComplete(core::ResourceHandle* handle);

    std::string _resourceId;
    Ref<ICoreResourceService> _coreResources;
    std::string _result;
    bool _success = false;
    Value _error;
};

/// The start-up step that loads the static data files (storage filters, shop layouts, the achievements layout, the
/// animation places and the client's configuration) into the static data database.
class InitializeStaticDataCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<InitializeStaticDataCommand>& c);

    void execute() override;

private:
    void addFileReference(const std::string& resourceId, const std::string& staticObjectType,
                          const std::string& objectReferenceId, const StaticObjectFactory& factory);
    void onFileComplete(FileLoader* loader);

    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<ICoreResourceService> _coreResources;
    Ref<ICoreModel> _coreModel;
    std::vector<Ref<FileLoader>> _loaders;
};

} // namespace duzeva::game
