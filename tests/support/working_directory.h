// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A fresh temporary directory that is the working directory for as long as
// this object lives; it is removed with everything in it afterwards.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory();
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;
    ~TemporaryWorkingDirectory();

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes as the whole content of the file name, relative to path().
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
