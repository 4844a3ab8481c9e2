// Help: the program's HTML pages in its help folder, shown in one non-modal browser
// window, at the contents page or at a topic by context id ("<id>.html"). A missing
// page shows nothing and no message. A window that carries a help context id gets F1
// from here: pressed anywhere in it, F1 opens that topic.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <string>

class QWidget;

namespace app {

// The folder of the pages; the flag says the pages are HTML, the only kind there is.
void SetHelpFile(const std::string& helpFolder, bool htmlHelp);

// The page a context id opens; empty before SetHelpFile.
std::string HelpTopicPath(int contextId);
std::string HelpContentsPath();

// The help window is owned by the window that asks, also when it was already open for
// another, and stands beside it as HelpWindowPlace says, at the size the user gave it
// while open. It is a window of its own, in no other window's family, so a dialog modal to
// its owner leaves it usable. When its owner closes it goes back to the window that had it
// before; it closes only when no window that asked for it is left.
void ShowHelpContents(QWidget* owner);
void ShowHelpTopic(QWidget* owner, int contextId);

// Makes the pages the application's help: from now on F1 in a window whose help context
// id is set opens that topic, owned by that window, whichever of its controls has the
// focus, and the key goes no further. F1 in a window without one stays that window's
// own (the main window's Help Topics). Installed once; later calls change nothing.
void InstallHelpKey();

// The window's help context id; 0, the default, is none.
void SetHelpContextId(QWidget& window, int contextId);
int HelpContextId(const QWidget& window);

// The help window when it has been opened, and the window that owns it now; for tests,
// and for the messages raised while the help window is the active one.
QWidget* HelpWindow();
QWidget* HelpOwner();

// Where the help window opens: its inner geometry, so that its whole frame (of `frame`
// margins) stands on the available area, beside the owner's frame. The window is `size`
// (or the area, when that is smaller) on the first side with room for it: right, left,
// below, above. Where none has, it is narrowed or shortened to the room of the side where
// it keeps most of itself, so long as that is three fifths of it; else it lies over the
// owner where it covers least, its left before its right. Without an owner it opens in the
// middle of the area.
QRect HelpWindowPlace(const QRect& ownerFrame, const QSize& size, const QMargins& frame,
                      const QRect& available);

}  // namespace app
