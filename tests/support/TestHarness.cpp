// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Linked into every test. ctest starts a test through cmake/run-test.sh, which gives it its own home
// and XDG folders, and, where its CMake entry asks, a private D-Bus session and X server; ctest also
// sets its zone, locale and Qt platform. A test started any other way (by hand, from an IDE, under
// a debugger that follows exec) starts itself again through the same command and environment before
// main, so it never sees the user's own files, session bus or screen and runs as it runs under ctest.

#include "TestHarnessCommand.h" // generated per test: testCommand, testEnvironment

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char harnessVariable[] = "HOURGLIDE_TEST_HARNESS";

// This process's own arguments, as the kernel has them.
std::vector<std::string> ownArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return arguments;
}

bool startUnderTheHarness()
{
    if (std::getenv(harnessVariable))
        return false;
    std::vector<std::string> arguments = ownArguments();
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (arguments.empty() || length <= 0) {
        std::fprintf(stderr, "cannot read this test's own command line to start it under the harness\n");
        std::_Exit(127);
    }
    self[length] = '\0';
    arguments.front() = self;

    std::vector<std::string> command(std::begin(testCommand), std::end(testCommand));
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    for (const char* entry : testEnvironment) {
        const char* equals = std::strchr(entry, '=');
        if (equals)
            ::setenv(std::string(entry, equals).c_str(), equals + 1, 1);
    }
    ::setenv(harnessVariable, "1", 1);
    ::execvp(argv.front(), argv.data());
    std::fprintf(stderr, "cannot start %s for this test: %s\n", argv.front(), std::strerror(errno));
    std::_Exit(127);
}

// Before main and before Qt reads any of the environment.
[[maybe_unused]] const bool restarted = startUnderTheHarness();

} // namespace
