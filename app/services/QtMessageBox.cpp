// The program's message box and beep on the screen: a QMessageBox with the buttons and
// icon the style asks for, the answer as the message function returns it.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "MServices.h"
#include "Messages.h"
#include "ModalDialog.h"

namespace app {
namespace {

// Turns a message request into a modal Qt box and the pressed button into the program's answer
// code. ShowQtBox splits the style with two masks, one for buttons and one for the icon, runs the
// box through ExecModal and translates its result with AnswerOf. A style of kMsgYesNo with
// kMsgQuestion thus gives Yes and No beside a question icon, and pressing Yes returns kAnswerYes.
QMessageBox::StandardButtons ButtonsOf(int style) {
    switch (style & halvo::kMsgButtonsMask) {
        case halvo::kMsgOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case halvo::kMsgAbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case halvo::kMsgYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case halvo::kMsgYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case halvo::kMsgRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        // A button value without a case still gets OK, so the user has a button to answer with.
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & halvo::kMsgIconMask) {
        case halvo::kMsgCritical:
            return QMessageBox::Critical;
        case halvo::kMsgQuestion:
            return QMessageBox::Question;
        case halvo::kMsgExclamation:
            // Qt has no exclamation icon; Warning is its counterpart.
            return QMessageBox::Warning;
        case halvo::kMsgInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return halvo::kAnswerOk;
        case QMessageBox::Cancel:
            return halvo::kAnswerCancel;
        case QMessageBox::Abort:
            return halvo::kAnswerAbort;
        case QMessageBox::Retry:
            return halvo::kAnswerRetry;
        case QMessageBox::Ignore:
            return halvo::kAnswerIgnore;
        case QMessageBox::Yes:
            return halvo::kAnswerYes;
        case QMessageBox::No:
            return halvo::kAnswerNo;
        // A result that matches no listed button counts as Cancel, so callers still receive a
        // defined answer.
        default:
            return halvo::kAnswerCancel;
    }
}

int ShowQtBox(const MessageBoxRequest& request) {
    // fromStdString reads the title and text as UTF-8. The parent given here decides what
    // ExecModal blocks, which is why no owner is passed to it.
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), ButtonsOf(request.style), MessageOwner());
    return AnswerOf(ExecModal(box));
}

}  // namespace

MessageBoxPresenter DefaultMessageBoxPresenter() { return ShowQtBox; }

void SystemBeep() { QApplication::beep(); }

}  // namespace app
