// What the About window says: the product name, the version line, the build line and
// the copyright, from the version numbers and the notice that the build sets.
#pragma once

#include <string>

namespace app {

struct AboutTexts {
    std::string productName;
    std::string version;  // the comments, a blank, then major "." minor: " 5.4" without comments
    std::string build;    // "Build " and the revision
    std::string copyright;
};

AboutTexts MakeAboutTexts(const std::string& comments, int major, int minor, int revision,
                          const std::string& copyright);

// The program's own: no comments, the build's version numbers and copyright notice.
AboutTexts ProgramAboutTexts();

}  // namespace app
