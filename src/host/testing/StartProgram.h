#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duzeva::host {

/// Starts the program at `path` with `command` (the name that it is given, then its arguments) and `environment` (each
/// "NAME=value"), its output and errors on copies of the descriptors `output` and `errors`, and does not wait for it.
/// Of this process's other descriptors it holds only its input, so that none of our sockets or pipes stays open in a
/// child that lives on. No shell reads any of them. It is sent `endSignal` as the thread that started it ends, however
/// that ends: a test that a sanitizer's report or a failed check ends at once runs no destructor to end what it
/// started, and a player killed halfway would leave the process that plays on for it, with a stand-in server of its
/// own. Gives its process, or -1 with `errno` set where it could not be started.
pid_t startProgram(const std::string& path, const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, int output, int errors, int endSignal = SIGKILL);

} // namespace duzeva::host
