#include "presentation/flashplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QResizeEvent>
#include <QSet>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <array>
#include <memory>
#include <unistd.h>

namespace presentation {

namespace {

const QByteArray schemeName = "igry";
const QString origin = "igry://player";
const QString pagePath = "/page.html";
const QString moviePath = "/movie.swf";

QUrl urlOf(const QString& path) { return QUrl(origin + path); }

// The program folder: next to the program, or where the tests say it is.
QString programFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("IGRY_PROGRAM_DIR");
    return fromEnvironment.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnvironment;
}

QByteArray mimeTypeOf(const QString& name)
{
    if (name.endsWith(".html"))
        return "text/html";
    if (name.endsWith(".js"))
        return "text/javascript";
    if (name.endsWith(".wasm"))
        return "application/wasm";
    if (name.endsWith(".swf"))
        return "application/x-shockwave-flash";
    if (name.endsWith(".ttf"))
        return "font/ttf";
    return "application/octet-stream";
}

using Refuse = std::function<void(const QString&)>;

// A folder of the program folder whose files the page may read, each by its exact name.
class ServedFolder {
public:
    explicit ServedFolder(const QString& name) : prefix("/" + name + "/"), dir(programFolder() + "/" + name)
    {
        const QStringList entries = dir.entryList(QDir::Files);
        names = QSet<QString>(entries.begin(), entries.end());
    }

    // The file that a URL path names, or none.
    QString fileFor(const QString& path) const
    {
        const QString name = path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
        return names.contains(name) ? dir.filePath(name) : QString();
    }

private:
    QString prefix;
    QDir dir;
    QSet<QString> names;
};

// Names the player whose page asks, on each of its requests.
const QByteArray playerHeader = "X-Igry-Player";

// Serves the page, the files of the program folder's ruffle/ (the player) and fonts/ (the
// movie's fonts) and each player's one movie. URL paths are only ever compared with known
// names; none reaches the file system as it came.
class PlayerFiles : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // The movie of each player, by the player's number.
    QHash<QByteArray, QString> movies;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        const QString file = url.host() == "player" ? fileFor(url.path(), job->requestHeaders().value(playerHeader))
                                                    : QString();
        auto* device = file.isEmpty() ? nullptr : new QFile(file);
        if (!device || !device->open(QIODevice::ReadOnly)) {
            delete device;
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        connect(job, &QObject::destroyed, device, &QObject::deleteLater);
        job->reply(mimeTypeOf(url.path()), device);
    }

private:
    QString fileFor(const QString& path, const QByteArray& player) const
    {
        if (path == pagePath)
            return ":/player/page.html";
        if (path == "/player.js")
            return ":/player/player.js";
        if (path == "/idle.js")
            return ":/player/idle.js";
        if (path == "/qwebchannel.js")
            return ":/qtwebchannel/qwebchannel.js";
        if (path == moviePath)
            return movies.value(player);
        for (const ServedFolder& folder : folders)
            if (QString file = folder.fileFor(path); !file.isEmpty())
                return file;
        return {};
    }

    const std::array<ServedFolder, 2> folders{ServedFolder("ruffle"), ServedFolder("fonts")};
};

// Lets no request of one player's page leave our scheme, and names the player on the others.
class SchemeOnly : public QWebEngineUrlRequestInterceptor {
public:
    SchemeOnly(QByteArray player, Refuse refuse) : player(std::move(player)), refuse(std::move(refuse)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.requestUrl().scheme().toLatin1() != schemeName) {
            info.block(true);
            refuse(info.requestUrl().toString());
            return;
        }
        info.setHttpHeader(playerHeader, player);
    }

private:
    QByteArray player;
    Refuse refuse;
};

// The profile that all players' pages share, so that they are one site of one profile and share
// one renderer process (see prepareApplication). A profile without a storage name is off the
// record: it writes nothing to disk. It lives as long as some player does.
struct SharedProfile {
    QWebEngineProfile profile;
    PlayerFiles* files = new PlayerFiles(&profile);
    int playersMade = 0;

    SharedProfile()
    {
        profile.setHttpCacheType(QWebEngineProfile::NoCache);
        profile.installUrlSchemeHandler(schemeName, files);
    }

    static std::shared_ptr<SharedProfile> get()
    {
        static std::weak_ptr<SharedProfile> current;
        std::shared_ptr<SharedProfile> shared = current.lock();
        if (!shared)
            current = shared = std::make_shared<SharedProfile>();
        return shared;
    }
};

// A page that shows our page once and then goes nowhere: no navigation, no new window,
// no file chooser.
class SealedPage : public QWebEnginePage {
public:
    SealedPage(QWebEngineProfile* profile, Refuse refuse)
        : QWebEnginePage(profile), refuse(std::move(refuse)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (!pageShown && url == urlOf(pagePath)) {
            pageShown = true;
            return true;
        }
        refuse(url.toString());
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override
    {
        return {};
    }

private:
    Refuse refuse;
    bool pageShown = false;
};

} // namespace

// What the page sees of the program over QWebChannel, as the object "host".
class PlayerBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString movie READ movie NOTIFY movieChanged)

public:
    using QObject::QObject;
    std::function<void(const QString&, const QString&)> onCommand;
    std::function<void()> onStarted;

    QString movie() const { return movieUrl; }
    void play(const QString& url)
    {
        movieUrl = url;
        emit movieChanged(movieUrl);
    }

public slots:
    void fsCommand(const QString& command, const QString& args) { onCommand(command, args); }
    void started() { onStarted(); }

signals:
    void movieChanged(const QString& url);

private:
    QString movieUrl;
};

// Members are destroyed in reverse order: the view, the page and its interceptor before the
// profile.
struct FlashPlayer::Parts {
    QStringList refused;
    bool started = false;
    std::shared_ptr<SharedProfile> shared = SharedProfile::get();
    QByteArray number = QByteArray::number(++shared->playersMade);
    PlayerBridge bridge;
    QWebChannel channel;
    std::unique_ptr<SchemeOnly> interceptor;
    std::unique_ptr<SealedPage> page;
    std::unique_ptr<QWebEngineView> view;
};

FlashPlayer::FlashPlayer(QWidget* parent) : QWidget(parent), d(std::make_unique<Parts>())
{
    const Refuse refuse = [this](const QString& url) { d->refused.append(url); };

    d->bridge.onCommand = [this](const QString& command, const QString& args) {
        // Run the handler from the event loop, not inside the channel's delivery; a copy of it
        // lives on even if the handler closes the window that holds this player.
        QMetaObject::invokeMethod(
            this,
            [handler = onFSCommand, command, args] {
                if (handler)
                    handler(command, args);
            },
            Qt::QueuedConnection);
    };
    d->bridge.onStarted = [this] { d->started = true; };
    d->channel.registerObject("host", &d->bridge);

    d->page = std::make_unique<SealedPage>(&d->shared->profile, refuse);
    d->interceptor = std::make_unique<SchemeOnly>(d->number, refuse);
    d->page->setUrlRequestInterceptor(d->interceptor.get());
    QWebEngineSettings* settings = d->page->settings();
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    QObject::connect(d->page.get(), &QWebEnginePage::featurePermissionRequested,
                     d->page.get(), [page = d->page.get()](const QUrl& asker, QWebEnginePage::Feature feature) {
                         page->setFeaturePermission(asker, feature, QWebEnginePage::PermissionDeniedByUser);
                     });
    d->page->setWebChannel(&d->channel);

    d->view = std::make_unique<QWebEngineView>(this);
    d->view->setContextMenuPolicy(Qt::NoContextMenu);
    d->view->setPage(d->page.get());
    setFocusProxy(d->view.get());
    d->page->load(urlOf(pagePath));
}

FlashPlayer::~FlashPlayer() { d->shared->files->movies.remove(d->number); }

void FlashPlayer::setMovie(const QString& fullPath)
{
    d->started = false;
    d->shared->files->movies.insert(d->number, fullPath);
    d->bridge.play(urlOf(moviePath).toString());
}

QStringList FlashPlayer::refusedRequests() const { return d->refused; }

bool FlashPlayer::movieStarted() const { return d->started; }

void FlashPlayer::resizeEvent(QResizeEvent* event)
{
    d->view->setGeometry(QRect(QPoint(), event->size()));
}

void prepareApplication()
{
    QWebEngineUrlScheme scheme(schemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The players' pages are one site: one renderer process serves them all.
    flags += " --process-per-site";
    // A movie's sound plays from this process; a process of its own would cost tens of MB.
    flags += " --disable-features=AudioServiceOutOfProcess";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    // Chromium's sandbox cannot start for root; only then is it turned off.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace presentation

#include "flashplayer.moc"
