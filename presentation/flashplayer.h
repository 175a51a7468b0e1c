// The Flash movie player: Ruffle in a sealed web view. It plays one movie file and hands each
// of the movie's fscommand pairs (command, args) to onFSCommand, from the UI thread's event loop.
// The view reaches nothing but the page, the program folder's ruffle/ and fonts/ and that one
// file. Any movie fits the player whole, its aspect kept, centred.
#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace presentation {

class FlashPlayer : public QWidget {
public:
    explicit FlashPlayer(QWidget* parent = nullptr);
    ~FlashPlayer() override;

    // Plays the file; a missing or broken file raises nothing (the player shows a notice).
    void setMovie(const QString& fullPath);

    std::function<void(const QString& command, const QString& args)> onFSCommand;

    // Every request and navigation the view refused, in order.
    QStringList refusedRequests() const;
    // True once the current movie has been read and is playing.
    bool movieStarted() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

// Must run before QApplication is constructed: registers the player's URL scheme and the
// settings QtWebEngine needs at start-up.
void prepareApplication();

} // namespace presentation
