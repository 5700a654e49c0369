// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/variant_names.h"

#include "quiz/variant_files.h"

#include <string_view>
#include <sys/stat.h>

namespace {

// Recognises a variant's file under a slightly wrong name and tells which variant files a folder
// lacks. For the first, the bare name is folded to small Latin letters, stripped of its extensions
// and compared with the expected names; the second asks the file system.
bool endsWith(const std::string& text, std::string_view end) {
    // The sizes are compared first, as the subtraction would wrap around for a text shorter than
    // end.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name in small letters, Latin capitals and those of the Cyrillic word
// for "variant", without blanks, "_" and "-" in it.
std::string folded(const std::string& name) {
    std::string text;
    for (const char byte : name) {
        if (byte == ' ' || byte == '_' || byte == '-')
            continue;
        // Only ASCII capitals change; the bytes of Cyrillic letters in UTF-8 lie above them and
        // pass untouched for the words below.
        text += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    }
    for (const std::string_view word : {"варіант", "Варіант", "ВАРІАНТ", "вариант", "Вариант"}) {
        const std::size_t at = text.find(word);
        if (at != std::string::npos)
            text.replace(at, word.size(), "variant");
    }
    return text;
}

} // namespace

std::vector<std::string> MissingVariantFiles(const std::string& folder) {
    std::vector<std::string> missing;
    for (const char* name : kVariantFileNames) {
        struct stat status {};
        // An empty folder means the current one; joined with "/", the name would point to the
        // root.
        const std::string path = folder.empty() ? std::string(name) : folder + "/" + name;
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            missing.emplace_back(name);
    }
    return missing;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<MeantName> VariantFileNameMeant(const std::string& path) {
    const std::string name = FileNameOf(path);
    std::string text = folded(name);
    // The extensions a teacher's file may have gained, however many.
    int texts = 0;
    // Repeats until a whole pass cuts nothing, as one extension may hide another:
    // "variant1.doc.txt.txt" loses ".txt", then ".txt" and ".doc", which leaves "variant1" and
    // texts at 2.
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view extension : {".txt", ".text", ".doc", ".docx", ".odt", ".rtf"})
            if (endsWith(text, extension)) {
                text.resize(text.size() - extension.size());
                texts += extension == ".txt" ? 1 : 0;
                cut = true;
            }
    }
    for (const char* variant : kVariantFileNames) {
        const std::string expected = variant;
        // The extension is put back for the comparison, so a bare "variant1" is recognised too.
        // The second test keeps silent about a name that is already right.
        if (text + ".txt" == expected && name != expected)
            return MeantName{expected, texts > 1};
    }
    return std::nullopt;
}
