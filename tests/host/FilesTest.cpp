/*
 * Exercises file access and stored preferences on real files in temporary folders. The death tests
 * kill a child process partway through a write and then look at what is left on disk. The jobs
 * test queues work and steps the host, which is when the callbacks run. In the preferences tests a
 * block stands for one run of the program, and a fresh object reads back what it stored.
 */
#include "host/DiskFile.h"
#include "host/testing/TestHost.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

namespace duzeva::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string textOf(const std::string& path) {
    return std::string(viewAsText(files().read(path)));
}

TEST(FilesDeathTest, AProcessKilledInTheMiddleOfAWriteLeavesTheOldFile) {
    const TemporaryFolder folder;
    const std::string path = folder / "save";
    replaceDiskFile(path, viewAsBytes("old"));

    const auto dieHalfway = [&] {
        // The write of 100,000 bytes passes this limit of 50,000, which raises SIGXFSZ. The
        // handler answers with SIGKILL, which cannot be caught, so no destructor or other cleanup
        // runs.
        const rlimit halfOfTheFile{50'000, 50'000};
        setrlimit(RLIMIT_FSIZE, &halfOfTheFile);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        Files(Directories::inside(folder.path())).write(path, Bytes(100'000, 'n'));
    };
    // The statement runs in a child process, so the limit and the handler do not reach later
    // tests.
    EXPECT_EXIT(dieHalfway(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(viewAsText(readDiskFile(path)), "old");
}

TEST(FilesDeathTest, TheNextStartDeletesWhatAWriteThatWasKilledLeftAndNothingElse) {
    const TemporaryFolder folder;
    const Directories directories = Directories::inside(folder.path());
    const std::string path = directories.cache + "/trains/save";
    std::filesystem::create_directories(directories.cache + "/trains");
    std::filesystem::create_directories(directories.data);
    replaceDiskFile(path, viewAsBytes("old"));
    // Near misses that must stay: one character after ".part-", more text after the six
    // characters, and no name before the dot.
    const std::vector<std::string> others = {directories.cache + "/trains/a.part-1",
                                             directories.data + "/b.part-AbC123.png",
                                             directories.data + "/.part-AbC123"};
    for (const std::string& other : others) {
        replaceDiskFile(other, viewAsBytes("kept"));
    }
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directories.cache + "/trains")) {
            if (entry.path().filename().string().starts_with("save.part-")) {
                names.push_back(entry.path().filename());
            }
        }
        return names;
    };

    const auto dieHalfway = [&] {
        const rlimit halfOfTheFile{50'000, 50'000};
        setrlimit(RLIMIT_FSIZE, &halfOfTheFile);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        Files(directories).write(path, Bytes(100'000, 'n'));
    };
    EXPECT_EXIT(dieHalfway(), testing::KilledBySignal(SIGKILL), "");
    // Proves that the kill left a partial file; without one, the check for none below would pass
    // for nothing.
    ASSERT_THAT(leftovers(), testing::SizeIs(1));

    // Constructing this is the next start: the constructor does the deleting.
    const Files files(directories);
    EXPECT_THAT(leftovers(), IsEmpty());
    EXPECT_EQ(viewAsText(readDiskFile(path)), "old");
    for (const std::string& other : others) {
        EXPECT_EQ(viewAsText(readDiskFile(other)), "kept") << other;
    }
}

TEST(FileJobs, KeepTheirOrderAndReportInALaterFrame) {
    TestHost host;
    const std::string path = host.folder / "file";
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& message) { heard.push_back(message); };

    host.files.writeAsync(path, Bytes(1'000'000, 'a'), [&] { hear("written"); }, hear);
    // Must land after the million bytes queued above and before the read below, or the read would
    // not hear "second".
    host.files.write(path, viewAsBytes("second"));
    host.files.readAsync(path, [&](const Bytes& content) { hear(std::string(viewAsText(content))); }, hear);
    host.files.readAsync(host.folder / "missing", {}, hear);
    // Cancelling silences the callback but not the write: the file ends up holding "3".
    host.files.cancel(host.files.writeAsync(path, {'3'}, [&] { hear("cancelled"); }, hear));
    EXPECT_THAT(heard, IsEmpty());

    host.step();
    EXPECT_THAT(heard, ElementsAre("written", "second", HasSubstr("missing\": No such file")));
    EXPECT_EQ(textOf(path), "3");
}

TEST(Folders, FailuresThrowAndLoseNothing) {
    TestHost host;
    const std::string folder = host.folder / "a/b";
    // A write does not make missing parent folders, while createDirectory below makes a, a/b and
    // a/b/inner in one call.
    EXPECT_THROW(host.files.write(folder + "/file", {}), HostError);
    EXPECT_THROW(host.files.list(folder), HostError);

    host.files.createDirectory(folder + "/inner");
    host.files.write(folder + "/file", {});
    EXPECT_THROW(host.files.write(folder + "/inner", {}), HostError);
    EXPECT_THROW(host.files.read(folder), HostError);
    EXPECT_THROW(host.files.deleteFile(folder + "/inner"), HostError);
    EXPECT_THROW(host.files.deleteDirectory(folder, false), HostError);
    EXPECT_THROW(host.files.deleteDirectory(folder + "/file", true), HostError);
    EXPECT_THAT(host.files.list(folder), ElementsAre("file", "inner"));

    host.files.deleteDirectory(folder, true);
    EXPECT_FALSE(host.files.exists(folder));
}

TEST(StoredPreferences, ReachTheDiskAfterAFrameAndAtExit) {
    TestHost host;
    const std::string path = host.folder / "preferences";
    {
        Installed<Preferences> running(path);
        // The equals sign in the key, the line break and the text that looks like an escape must
        // all come back unchanged.
        running.set("a=b", "two\nlines %41");
        running.set("empty", "");
        host.step();
        EXPECT_EQ(Preferences(path).get("a=b"), "two\nlines %41");
        // No step follows, so only the end of the block can bring this removal to the disk.
        running.remove("a=b");
    }
    const Preferences relaunched(path);
    EXPECT_EQ(relaunched.get("a=b", "gone"), "gone");
    EXPECT_EQ(relaunched.get("empty", "missing"), "");
}

TEST(StoredPreferences, AFailedWriteIsMadeUpForAtExit) {
    TestHost host;
    const std::string path = host.folder / "late/preferences";
    {
        Installed<Preferences> running(path);
        running.set("volume", "0.5");
        host.step();
        host.step();
        // Comes after both steps, whose writes had no folder to go to, and before the block ends,
        // so that only the write at exit can succeed.
        host.files.createDirectory(host.folder / "late");
    }
    EXPECT_EQ(Preferences(path).get("volume"), "0.5");
}

TEST(StoredPreferences, ADamagedLineSpoilsNoOther) {
    TestHost host;
    const std::string path = host.folder / "preferences";
    host.files.write(path, viewAsBytes("rubbish\nvolume=0.5\n"));
    EXPECT_EQ(Preferences(path).get("volume"), "0.5");
    // The whole file as it was is kept beside the original, sound lines included.
    EXPECT_EQ(textOf(path + ".damaged"), "rubbish\nvolume=0.5\n");
}

} // namespace
} // namespace duzeva::host
