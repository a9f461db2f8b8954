/*
 * Stores one login record as a small binary file and reads it back. Writer and reader share a
 * fixed layout: provider, pid and token as strings, then a remember-me token if there is one.
 * Before writing, the stored file goes through the same parser and is compared with the new
 * record, so an unchanged login costs a read and no write. Outside production a text copy with
 * masked tokens is kept beside it, and deleting removes both. No record is cached here; each call
 * resolves its files anew.
 */
#include "game/app/auth/AuthConfigManager.h"

#include "core/data/BytesReader.h"
#include "core/log/Logger.h"
#include "core/net/Secrets.h"
#include "core/platform/FileSystem.h"
#include "core/platform/IFileOutputStream.h"
#include "game/core/Config.h"
#include "game/core/util/WholeFile.h"
#include "game/model/native/StoragePlatformHack.h"

namespace duzeva::game {

namespace {

// The suffix is appended to the file name as it is: "_text" gives "auth_config_text", and no
// suffix gives the binary file.
Ref<core::IFile> storedFile(const std::string& suffix = {}) {
    return StoragePlatformHack::getStorageReference()->resolvePath(AuthConfigManager::AUTH_CONFIG_FILENAME + suffix);
}

/// A copy for developers to look at. Nothing reads it.
Ref<core::IFile> textCopy() {
    return storedFile("_text");
}

void logLoadFailure(const std::exception& failure) {
    core::Logger::getLogger("duzeva.auth.AuthConfigManager")->error("loadConfig message:{0}", {failure.what()});
}

// The layout carries no field names, so these reads must stay in the order of the writes in
// `writeConfigBinary`.
Ref<AuthConfig> readConfigBinary(host::ByteView bytes) {
    core::BytesReader reader(bytes, core::Endian::Big);
    const auto config = make<AuthConfig>();
    config->authProvider = parseProvider(reader.readUTF());
    config->pid = reader.readUTF();
    config->token = reader.readUTF();
    // Without a remember-me token the file ends after the login token, and the field then stays
    // unset rather than becoming an empty string.
    if (reader.bytesAvailable() > 0) {
        config->rememberMeToken = reader.readUTF();
    }
    return config;
}

// Provider, pid and token are dereferenced without a check here, so the caller must have made sure
// of them, as `writeConfig` does.
void writeConfigBinary(const AuthConfig& config, core::IFile* file) {
    const auto stream = core::FileSystem::openFileForWrite(file);
    stream->begin();
    stream->writeUTF(toString(*config.authProvider));
    stream->writeUTF(*config.pid);
    stream->writeUTF(*config.token);
    if (config.rememberMeToken) {
        stream->writeUTF(*config.rememberMeToken);
    }
    stream->flush();
    stream->close();
}

std::string configText(const AuthConfig& config) {
    const std::string maskedLine = std::string("\n") + core::Secrets::MASK;
    std::string text = toString(*config.authProvider) + "\n" + *config.pid + maskedLine;
    if (config.rememberMeToken) {
        text += maskedLine;
    }
    return text;
}

/// Whether the file already holds this login, so that writing it again would change nothing.
bool holds(core::IFile* file, const AuthConfig& config) {
    try {
        if (!file->exists()) {
            return false;
        }
        const auto stored = readConfigBinary(WholeFile::read(file));
        return stored->authProvider == config.authProvider && stored->pid == config.pid &&
               stored->token == config.token && stored->rememberMeToken == config.rememberMeToken;
    } catch (const std::exception&) {
        // A file that cannot be read or parsed counts as different, which makes `writeConfig`
        // replace it.
        return false;
    }
}

bool holdsText(core::IFile* file, const std::string& text) {
    try {
        return file->exists() && WholeFile::readText(file) == text;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

Ref<AuthConfig> AuthConfigManager::loadConfig() {
    const auto file = storedFile();
    if (!file->exists()) {
        return nullptr;
    }
    host::Bytes bytes;
    try {
        bytes = WholeFile::read(file);
    } catch (const std::exception& failure) {
        // The trouble may pass, and this file is a guest's only way back to their station.
        logLoadFailure(failure);
        return nullptr;
    }
    try {
        return readConfigBinary(bytes);
    } catch (const RangeException& failure) {
        // Only a RangeException from the parser costs the file. Read failures have already
        // returned above and leave it in place.
        logLoadFailure(failure);
        deleteConfig();
        return nullptr;
    }
}

void AuthConfigManager::writeConfig(const AuthConfig& config) {
    if (!config.authProvider || !config.pid || !config.token) {
        return;
    }
    // Each write waits for the disk, and a start that logs in with the stored login hands the same record in twice.
    if (const auto file = storedFile(); !holds(file, config)) {
        writeConfigBinary(config, file);
    }
    if (!Config::PRODUCTION) {
        const auto copy = textCopy();
        if (const std::string text = configText(config); !holdsText(copy, text)) {
            WholeFile::writeText(copy, text);
        }
    }
}

void AuthConfigManager::deleteConfig() {
    // The text copy is looked for in production too, where `writeConfig` does not create one.
    for (const auto& file : {storedFile(), textCopy()}) {
        if (file->exists()) {
            file->deleteFile();
        }
    }
}

} // namespace duzeva::game
