/*
 * Writes and reads files through the engine's streams on a test host, and checks the exact bytes,
 * the refusals and the path helpers. Background streams are started with `begin()` and report
 * through the two callbacks, which append to `outcomes`; the tests look there after `host.step()`.
 */
#include "host/testing/TestHost.h"
#include "zentile2d/filesystem/GFileSystem.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EngineFiles : public testing::Test {
protected:
    Ref<GFileInput> readInBackground(const std::string& file) {
        const auto input = GFileSystem::openFileForReadAsync(file, onDone, onError);
        input->begin();
        return input;
    }

    // Declared first, so that the host exists when `path` asks for the storage directory.
    host::TestHost host;
    const std::string path = GFileSystem::applicationStorageDirectory() + "/saves/login";
    std::vector<std::string> outcomes;
    // The callbacks write into this fixture, so it must outlive the streams that call them.
    const Callback<> onDone = unowned([this] { outcomes.emplace_back("done"); });
    const Callback<std::string> onError = unowned([this](const std::string& message) { outcomes.push_back(message); });
};

TEST_F(EngineFiles, ATextIsStoredWithItsLengthInBytesAndReadBackInTheBackground) {
    const auto output = GFileSystem::openFileForWriteAsync(path, true, onDone, onError);
    output->begin();
    output->writeUTF("éa");
    output->flush();
    // The write has to finish before the read of the same file is started.
    host.step();
    // The length is two bytes, high byte first, and counts bytes rather than characters: "é" takes
    // two in UTF-8 and "a" one, so it is 3.
    EXPECT_THAT(host.files.read(path), ElementsAre(0x00, 0x03, 0xC3, 0xA9, 0x61));

    const auto input = readInBackground(path);
    host.step();
    EXPECT_THAT(outcomes, ElementsAre("done", "done"));
    EXPECT_EQ(input->readUTF(), "éa");
}

TEST_F(EngineFiles, WhatDoesNotFitIsRefusedWithoutAPartialWrite) {
    const auto output = GFileSystem::openFileForWrite(path, true);
    EXPECT_THROW(output->writeUInt16(1), Exception);
    output->begin();
    output->bigEndian = false;
    // Only the low 16 bits are kept: 0x1234, stored as 0x34, 0x12 with the low byte first.
    output->writeUInt16(0x51234);
    // A two-byte length reaches 65535 at most, one less than this text needs.
    EXPECT_THROW(output->writeUTF(std::string(65536, 'x')), RangeException);
    // Two bytes from offset 2 would run past the three of "abc".
    EXPECT_THROW(output->writeBytes(host::viewAsBytes("abc"), 2, 2), RangeException);
    output->flush();

    const auto input = GFileSystem::openFileForRead(path);
    input->begin();
    EXPECT_THAT(input->readBytes(2), ElementsAre(0x34, 0x12));
    // Nothing follows the number, so neither refused write left a length or a part of its data
    // behind.
    EXPECT_EQ(input->bytesAvailable(), 0U);
    input->begin();
    EXPECT_THROW(input->readUTF(), RangeException);
}

TEST_F(EngineFiles, FailuresReachTheErrorCallbackAndAClosedStreamStaysSilent) {
    // Closed before the host steps, this read adds no outcome: four streams are opened, and three
    // messages are expected.
    readInBackground(path)->close();
    readInBackground(path);
    // The kernel gives such a file the length of a page, and then delivers a few bytes.
    readInBackground("/sys/devices/system/cpu/online");
    const auto output = GFileSystem::openFileForWriteAsync(path, false, onDone, onError);
    output->begin();
    output->flush();
    host.step();
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre(HasSubstr("read \"" + path), HasSubstr("cpu/online"),
                                                        HasSubstr("write")));
}

TEST(EnginePaths, AreTakenApartAtTheLastSeparator) {
    // The last slash splits the path, and a backslash counts only where there is no slash, so
    // "a/b\c" keeps "b\c" as its name. A path with no separator has "/" as its parent.
    const std::array<const char*, 3> cases[] = {
        {"a/b/c.txt", "a/b", "c.txt"}, {"abc", "/", "abc"}, {"/abc", "/", "abc"},
        {"a/b/", "a/b", ""},           {"a\\b", "a", "b"},  {"a/b\\c", "a", "b\\c"},
    };
    for (const auto& [path, parent, name] : cases) {
        EXPECT_EQ(GFileSystem::getParent(path), parent);
        EXPECT_EQ(GFileSystem::getName(path), name);
    }
    EXPECT_EQ(GFileSystem::resolvePath("dir", "f"), GFileSystem::resolvePath("dir/", "f"));
    EXPECT_EQ(GFileSystem::getRelativePath("/root/", "/root/x/y"), "x/y");
    // A path outside the root gives an empty text.
    EXPECT_EQ(GFileSystem::getRelativePath("/root/", "/r"), "");
}

} // namespace
} // namespace duzeva::zentile
