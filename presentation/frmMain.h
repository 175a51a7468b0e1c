// The movie window: plays the program's movie "справка.swf" in the topmost band, with no title
// bar of its own, and obeys the movie's commands (drag, minimize, end, and driving WordPad).
#pragma once
#include "platform/desktop.h"
#include "presentation/flashplayer.h"
#include "runtime/forms.h"

#include <QRect>
#include <QRectF>

class frmMain : public rt::Form {
public:
    rt::Ctl<presentation::FlashPlayer> xWin{this};

    // The window's caption while it is minimized.
    static const QString minimizedCaption;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int16_t& cancel) override;

protected:
    void design() override;

private:
    void SetTopmost(rt::FormWindow& window, bool flag);
    void xWin_FSCommand(const QString& command, const QString& args);
    void openWordPad();
    void writeText();
    void closeWordPad();
    // Keystrokes go only to the window with this title, and only when it could be activated.
    void sendKeysTo(const QString& title, const QString& keystrokes);

    platform::WindowId WordPadWnd = 0;
};
