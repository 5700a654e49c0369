// SPDX-License-Identifier: GPL-3.0-or-later
#include "working_directory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

// Gives a test its own empty directory as the current one, and on destruction returns to the
// previous one and deletes it with its content. The current directory belongs to the whole
// process, so nested objects must end in reverse order.
TemporaryWorkingDirectory::TemporaryWorkingDirectory()
    : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiz-test-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    path_ = name.data();
    std::filesystem::current_path(path_);
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
    // Errors go here because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // A test may have taken away the right to list or enter a directory.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryWorkingDirectory::write(const std::string& name, const std::string& bytes) const {
    // Existing content is replaced, and binary mode keeps the bytes as given.
    std::ofstream file(path_ / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + name);
}
