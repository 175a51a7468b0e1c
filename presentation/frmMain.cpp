/*
 * Shows one Flash movie in a small fixed window and carries out the commands the movie sends back.
 * design() creates the player and hooks up its command callback, Form_Load() raises the window and
 * hands the movie over, and xWin_FSCommand() routes each command to the window itself or to a
 * WordPad step. The WordPad steps are tied together by a window title: openWordPad() renames the
 * window it finds, and the later steps look for that new title.
 */
#include "presentation/frmMain.h"

#include "runtime/dialogs.h"

#include <QCoreApplication>

namespace {

const QString movieFile = QStringLiteral("справка.swf");

const QString wordPadProgram = QStringLiteral("C:\\Program Files\\Accessories\\WordPad.exe");
const QString wordPadTitle = QStringLiteral("Document - WordPad");
const QString ourWordPadTitle = QStringLiteral("Flash Tutorial - WordPad");
// In SendKeys notation % holds Alt for the next key only, so this is Alt+E followed by a plain P.
const QString pasteKeys = QStringLiteral("%EP");
const QString closeWithoutSavingKeys = QStringLiteral("%{F4}N");

const QString closeQuestion = QStringLiteral(
    "Покинуть проект ? Если  нет, то можно свернуть окно флеш ролика нажав кнопку -- "
    "в правом верхнем углу рядом с кнопкой Х");
const QString closeTitle = QStringLiteral("End Tutorial?");

const QString writePrompt = QStringLiteral("Which text do you want to write into NotePad?");
const QString writeTitle = QStringLiteral("Write Text Into NotePad");
const QString writeDefault = QStringLiteral("Hello from the Flash Tutorial of the school games by Artyom Sokolov");

}  // namespace

const QString frmMain::minimizedCaption = QStringLiteral("Flash Tutorial, by Artyom Sokolov");

void frmMain::design()
{
    win().caption("")
        .border(rt::Border::FixedToolWindow)
        .controlBox(false)
        .minButton(false)
        .maxButton(false)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(3840, 5745);

    xWin = add<presentation::FlashPlayer>(0, 0, 3750, 5700);
    // The lambda keeps a bare pointer to this form, so the player must not raise a command once
    // the form is gone.
    xWin->onFSCommand = [this](const QString& command, const QString& args) { xWin_FSCommand(command, args); };
}

void frmMain::Form_Load()
{
    SetTopmost(win(), true);
    // Built from the program's own directory, so the current directory at start does not matter.
    const QString path = QCoreApplication::applicationDirPath() + "/" + movieFile;
    xWin->setMovie(path);
}

void frmMain::Form_Resize()
{
    rt::FormWindow& w = win();
    // The state is a set of flags, hence the masks. Minimized is tested first and wins when
    // combined with maximized; a window that is only maximized or full screen keeps its caption
    // and size.
    const Qt::WindowStates state = w.windowState();
    if (state & Qt::WindowMinimized) {
        w.caption(minimizedCaption);
    } else if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        w.caption("");
        const QRectF outer = w.outer();
        w.moveOuter(outer.left(), outer.top(), 3750, 3750);
    }
}

// Leaves cancel as the caller set it, so this handler never vetoes the closing.
void frmMain::Form_Unload(int16_t& cancel)
{
    (void)cancel;
    SetTopmost(win(), false);
}

void frmMain::SetTopmost(rt::FormWindow& window, bool flag)
{
    const QRect place = rt::pxRect(window.outer());
    platform::desktop().setTopmost(&window, flag, place);
}

void frmMain::xWin_FSCommand(const QString& command, const QString& args)
{
    // Both parts must match exactly, case included. "tb_action" with "min_win" minimizes, while
    // "win_action" with "min_win" matches nothing and is ignored.
    if (command == u"tb_action") {
        if (args == u"move_win") {
            platform::desktop().startSystemMove(&win());
        } else if (args == u"close_win") {
            // The second button, No, is the default, so a stray Enter keeps the program running.
            if (rt::MsgBox(closeQuestion, rt::vbYesNo | rt::vbInformation | rt::vbDefaultButton2, closeTitle) == rt::vbYes)
                rt::End();
        } else if (args == u"min_win") {
            win().setWindowState(Qt::WindowMinimized);
        }
    } else if (command == u"win_action") {
        if (args == u"open_wordpad")
            openWordPad();
        else if (args == u"write_text")
            writeText();
        else if (args == u"close_wordpad")
            closeWordPad();
    }
}

void frmMain::openWordPad()
{
    platform::Desktop& desktop = platform::desktop();
    // A WordPad that cannot be started leaves nothing to look up.
    if (!desktop.startProgram(wordPadProgram))
        return;
    WordPadWnd = desktop.findWindow(wordPadTitle);
    if (WordPadWnd)
        desktop.setWindowTitle(WordPadWnd, ourWordPadTitle);
}

// The text travels through the clipboard and the keystrokes only trigger the paste, so the
// clipboard must be filled before they are sent.
void frmMain::writeText()
{
    platform::Desktop& desktop = platform::desktop();
    desktop.clearClipboard();
    const QString text = rt::InputBox(writePrompt, writeTitle, writeDefault);
    desktop.setClipboardText(text);
    sendKeysTo(ourWordPadTitle, pasteKeys);
}

void frmMain::closeWordPad()
{
    platform::desktop().clearClipboard();
    sendKeysTo(ourWordPadTitle, closeWithoutSavingKeys);
}

void frmMain::sendKeysTo(const QString& title, const QString& keystrokes)
{
    platform::Desktop& desktop = platform::desktop();
    // Without that window the keys would go to whichever window is active: send none.
    if (desktop.activate(title))
        desktop.sendKeys(keystrokes);
}
