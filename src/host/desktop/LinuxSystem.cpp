/*
 * Collects what the game reports about a Linux machine, once, as the system object is built, and
 * afterwards answers from those stored facts. Small helpers read the environment, the kernel's
 * files and the data folder, and each has a plain fallback, so a missing source yields a default.
 * Whether the machine is online is asked anew at each call, and opening a link starts a separate
 * program that is not waited for.
 */
#include "host/desktop/LinuxSystem.h"

#include "host/Console.h"
#include "host/Files.h"
#include "host/desktop/SdlWindow.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::host {

namespace {

constexpr long long MEGABYTE = 1024 * 1024;

// Follows gettext's order of precedence, where an empty variable counts as unset. The view points
// into the environment itself, so it has to be used before that variable changes.
std::string_view userLocale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value != '\0') {
            return value;
        }
    }
    return "C";
}

/// Empty when the file is missing.
std::string firstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string describeOperatingSystem() {
    utsname names{};
    uname(&names);
    return fmt::format("{} {} {}", std::string_view(names.sysname), std::string_view(names.release),
                       std::string_view(names.machine));
}

std::string describeModel() {
    const std::string model = firstLineOf("/sys/class/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

int graphicsMemoryMb() {
    // A missing file gives an empty line, which `atoll` turns into 0. The file counts bytes:
    // 8589934592 / 1048576 gives 8192.
    return static_cast<int>(std::atoll(firstLineOf("/sys/class/drm/card0/device/mem_info_vram_total").c_str()) /
                            MEGABYTE);
}

// An empty file is treated like a missing one and gets a new id. If the new id can't be written,
// "n/a" is returned instead of it, as an unsaved id would differ at each start.
std::string loadOrMakeDeviceId(Files& files) {
    const std::string path = files.directories().data + "/installation-id";
    try {
        std::string id = files.exists(path) ? std::string(viewAsText(files.read(path))) : "";
        if (id.empty()) {
            std::random_device device;
            // Each call gives 32 random bits, padded to eight hex digits, so the id has 32 digits.
            id = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
            files.write(path, viewAsBytes(id));
        }
        return id;
    } catch (const HostError&) {
        return "n/a";
    }
}

} // namespace

LinuxSystem::LinuxSystem(Files& files, FormFactor formFactor)
    : _facts{.language = languageOfLocale(userLocale()),
             .deviceId = loadOrMakeDeviceId(files),
             .deviceModel = describeModel(),
             .operatingSystem = describeOperatingSystem(),
             .systemMemoryMb = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / MEGABYTE),
             .graphicsMemoryMb = graphicsMemoryMb(),
             .dpi = dpiOf(formFactor)} {}

bool LinuxSystem::isOnline() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        // With no list of interfaces the state is unknown, and unknown counts as online.
        return true;
    }
    bool online = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // Loopback runs even on a machine with no network, so it must not count. A running
        // interface shows a link, not that the internet can be reached.
        online |= (entry->ifa_flags & IFF_RUNNING) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return online;
}

std::string LinuxSystem::languageOfLocale(std::string_view locale) {
    static const std::map<std::string_view, std::string_view> NAMES = {
        {"C", "English"},         {"POSIX", "English"}, {"af", "Afrikaans"},      {"ar", "Arabic"},
        {"be", "Belarusian"},     {"bg", "Bulgarian"},  {"bs", "Serbo-Croatian"}, {"ca", "Catalan"},
        {"cs", "Czech"},          {"da", "Danish"},     {"de", "German"},         {"el", "Greek"},
        {"en", "English"},        {"es", "Spanish"},    {"et", "Estonian"},       {"eu", "Basque"},
        {"fi", "Finnish"},        {"fo", "Faroese"},    {"fr", "French"},         {"he", "Hebrew"},
        {"hr", "Serbo-Croatian"}, {"hu", "Hungarian"},  {"id", "Indonesian"},     {"is", "Icelandic"},
        {"it", "Italian"},        {"ja", "Japanese"},   {"ko", "Korean"},         {"lt", "Lithuanian"},
        {"lv", "Latvian"},        {"nb", "Norwegian"},  {"nl", "Dutch"},          {"nn", "Norwegian"},
        {"no", "Norwegian"},      {"pl", "Polish"},     {"pt", "Portuguese"},     {"ro", "Romanian"},
        {"ru", "Russian"},        {"sk", "Slovak"},     {"sl", "Slovenian"},      {"sr", "Serbo-Croatian"},
        {"sv", "Swedish"},        {"th", "Thai"},       {"tr", "Turkish"},        {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},     {"zh", "Chinese"},
    };
    // Cuts at the first separator: "pt_BR.UTF-8" gives "pt", "C.UTF-8" gives "C", and the list
    // "sv:de" gives its first choice, "sv". Without a separator the whole text is looked up, case
    // included.
    const auto entry = NAMES.find(locale.substr(0, locale.find_first_of("_.@:-")));
    return std::string(entry == NAMES.end() ? "Unknown" : entry->second);
}

bool LinuxSystem::launchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    // The spawn call wants writable strings and a closing null, hence the local copies. No shell
    // reads the address, so an "&" in it stays part of the one argument.
    char* arguments[] = {program.data(), address.data(), nullptr};
    // The browser finds its session's bus and keeps its composed keys where it would have without the game.
    std::vector<char*> environment = environmentAsFound();
    pid_t child = 0;
    // The error number is the return value here, so `errno` is not consulted.
    if (const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environment.data())) {
        // Otherwise the player's tap on a link would seem to do nothing at all.
        console().write(Severity::Warning,
                        fmt::format("There is no browser to show {}: {} {}", url, program, std::strerror(failure)));
        return false;
    }
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // True means only that the opener started. Its exit status is dropped by the detached thread,
    // which waits just so that the ended child does not linger as a zombie.
    return true;
}

} // namespace duzeva::host
