// The fuzz program: reads each file or every file of each folder named on the command line
// (the corpus replay, and afl-fuzz's "@@"), or standard input when none is named.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FuzzTarget.h"
#include "NumberText.h"

namespace {

std::vector<std::string> InputsOf(const std::string& argument) {
    std::vector<std::string> inputs;
    if (std::filesystem::is_directory(argument)) {
        for (const auto& entry : std::filesystem::directory_iterator(argument)) {
            // Dot files keep the folders in version control; they are no inputs.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                inputs.push_back(entry.path().string());
            }
        }
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(argument);
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() /
        ("kestrune-fuzz-" + halvo::GeneralText(static_cast<double>(::getpid())));
    kestrune_fuzz::PrepareOnce(work.string());

    int replayed = 0;
    if (argc < 2) {
        const std::string input((std::istreambuf_iterator<char>(std::cin)),
                                std::istreambuf_iterator<char>());
        kestrune_fuzz::FuzzOneInput(input);
        replayed = 1;
    }
    for (int i = 1; i < argc; ++i) {
        for (const std::string& path : InputsOf(argv[i])) {
            std::string input;
            if (!halvo::ReadAllBytes(path, input)) {
                std::cerr << "cannot read " << path << "\n";
                return 2;
            }
            kestrune_fuzz::FuzzOneInput(input);
            ++replayed;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    if (argc >= 2) {
        std::cout << replayed << " inputs replayed\n";
    }
    return 0;
}
