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
    letterbox: "off",
    scale: "showAll",
    salign: "TL",
    // Device text is drawn with the system's fonts, which carry Cyrillic.
    deviceFontRenderer: "canvas",
    // A hidden player (its window minimized) pauses instead of drawing frames that nobody sees.
    backgroundExecutionMode: "none",
  };

  document.addEventListener("DOMContentLoaded", () => {
    const player = window.RufflePlayer.newest().createPlayer();
    document.body.appendChild(player);
    new QWebChannel(qt.webChannelTransport, (channel) => {
      const host = channel.objects.host;
      player.ruffle().addFSCommandHandler((command, args) => {
        host.fsCommand(String(command), String(args));
        return true;
      });
      // The movie keeps its own size at the top-left corner, however large the view is.
      player.addEventListener("loadedmetadata", () => {
        const { width, height } = player.ruffle().metadata;
        player.style.width = `${width}px`;
        player.style.height = `${height}px`;
        host.started();
      });
      const play = (url) => { if (url) player.ruffle().load(url); };
      host.movieChanged.connect(play);
      play(host.movie);
    });
  });
})();
