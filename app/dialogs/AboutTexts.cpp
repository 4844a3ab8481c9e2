/*
 * Puts together the display strings of the About window from version numbers and fixed texts; the
 * revision goes into the build line alone, so the version line shows just major and minor.
 */
#include "AboutTexts.h"

#include "NumberText.h"
#include "SGlobals.h"

namespace app {

AboutTexts MakeAboutTexts(const std::string& comments, int major, int minor, int revision,
                          const std::string& copyright) {
    AboutTexts texts;
    texts.productName = engine::kAppTitle;
    texts.version = comments + " " + halvo::GeneralText(major) + "." + halvo::GeneralText(minor);
    texts.build = "Build " + halvo::GeneralText(revision);
    texts.copyright = copyright;
    return texts;
}

AboutTexts ProgramAboutTexts() {
    return MakeAboutTexts("", KESTRUNE_VERSION_MAJOR, KESTRUNE_VERSION_MINOR,
                          KESTRUNE_VERSION_REVISION, KESTRUNE_COPYRIGHT);
}

}  // namespace app
