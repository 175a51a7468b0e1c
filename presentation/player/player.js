// The page side of the movie player: Ruffle plays the movie that the program names over
// QWebChannel, and every fscommand pair of the movie goes back to the program.
"use strict";
(() => {
  const origin = location.origin;

  // Custom schemes have no fetch() in this QtWebEngine, and Ruffle fetches its .wasm and the
  // movie; answer requests to our own scheme through XMLHttpRequest instead.
  const browserFetch = window.fetch.bind(window);
  window.fetch = (resource, options) => {
    const url = new URL(resource instanceof Request ? resource.url : String(resource), document.baseURI);
    if (url.origin !== origin) return browserFetch(resource, options);
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", url.href);
      xhr.responseType = "arraybuffer";
      xhr.onload = () => {
        const type = url.pathname.endsWith(".wasm") ? "application/wasm"
                   : xhr.getResponseHeader("Content-Type") || "application/octet-stream";
        resolve(new Response(xhr.response, { status: xhr.status || 200, headers: { "Content-Type": type } }));
      };
      xhr.onerror = () => reject(new TypeError(`cannot load ${url.href}`));
      xhr.send();
    });
  };

  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = {
    publicPath: `${origin}/ruffle/`,
    polyfills: false,
    allowScriptAccess: true,
    autoplay: "on",
    splashScreen: false,
    unmuteOverlay: "hidden",
    contextMenu: "off",
    // Any movie fits the player whole, its aspect kept, centred; the stage's colour around it.
    letterbox: "off",
    scale: "showAll",
    // Device text ("_sans") in one family with Cyrillic, regular and bold, drawn by the player
    // itself. The bold face goes by its full name.
    fontSources: ["Regular", "Bold"].map((style) => `${origin}/fonts/LiberationSans-${style}.ttf`),
    defaultFonts: { sans: ["Liberation Sans", "Liberation Sans Bold"] },
    // A hidden player (its window minimized) pauses instead of drawing frames that nobody sees.
    backgroundExecutionMode: "none",
    // idle.js holds back frames that change nothing only on a canvas drawn in 2D: the renderer
    // that Ruffle takes anyway where there is no GPU; where there is one, the browser draws the
    // canvas there.
    preferredRenderer: "canvas",
  };

  document.addEventListener("DOMContentLoaded", () => {
    const player = window.RufflePlayer.newest().createPlayer();
    document.body.appendChild(player);
    // A movie the player cannot play shows our notice over the player's own error screen, which
    // is English and speaks of web servers; a movie that plays later takes both away.
    const notice = document.getElementById("notice");
    const panic = () => player.shadowRoot.getElementById("panic");
    new MutationObserver(() => { notice.hidden = !panic(); })
      .observe(player.shadowRoot, { childList: true, subtree: true });
    new QWebChannel(qt.webChannelTransport, (channel) => {
      const host = channel.objects.host;
      player.ruffle().addFSCommandHandler((command, args) => {
        host.fsCommand(String(command), String(args));
        return true;
      });
      player.addEventListener("loadedmetadata", () => {
        panic()?.remove();
        host.started();
      });
      const play = (url) => { if (url) player.ruffle().load(url); };
      host.movieChanged.connect(play);
      play(host.movie);
    });
  });
})();
