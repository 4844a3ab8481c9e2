// Help: the program's HTML pages in its help folder, shown in one non-modal browser
// window, at the contents page or at a topic by context id ("<id>.html"). A missing
// page shows nothing and no message.
#pragma once

#include <string>

class QWidget;

namespace app {

// The folder of the pages; the flag says the pages are HTML, the only kind there is.
void SetHelpFile(const std::string& helpFolder, bool htmlHelp);

// The page a context id opens; empty before SetHelpFile.
std::string HelpTopicPath(int contextId);
std::string HelpContentsPath();

void ShowHelpContents(QWidget* owner);
void ShowHelpTopic(QWidget* owner, int contextId);

// The help window when it has been opened, for tests.
QWidget* HelpWindow();

}  // namespace app
