// What a movie costs while nothing on its stage changes. Ruffle draws every frame anew at the
// movie's frame rate, also when the picture stays the same, and on a page drawn without a GPU
// that takes most of a core. Here the drawing of each frame is recorded first and reaches the
// player's canvas only when it differs from the frame on show. Once the picture has stood still
// for half a second, the player runs only twice a second instead of at every display frame, and
// once a second after a few seconds more: often enough to notice a change. Input on the page
// brings back the full rate at once.
"use strict";
(() => {
  const stillAfterMs = 500;
  const stillTickMs = [500, 1000];

  // The page offers no gamepads: once asked for them, the browser polls for gamepads sixty
  // times a second for as long as the page lives.
  Navigator.prototype.getGamepads = () => [];

  // Calls that only draw or change the context's state: held back while a frame is recorded.
  const drawingCalls = new Set([
    "save", "restore", "reset", "scale", "rotate", "translate", "transform", "setTransform",
    "resetTransform", "clearRect", "fillRect", "strokeRect", "beginPath", "fill", "stroke", "clip",
    "moveTo", "lineTo", "bezierCurveTo", "quadraticCurveTo", "arc", "arcTo", "ellipse", "rect",
    "roundRect", "closePath", "fillText", "strokeText", "drawImage", "putImageData", "setLineDash",
  ]);
  // Calls that make new objects and read nothing of the context's state.
  const factoryCalls = new Set([
    "createLinearGradient", "createRadialGradient", "createConicGradient", "createPattern",
    "createImageData",
  ]);

  // A recorded frame is one flat list: for each call its target, function, source state (below)
  // and number of arguments, then the arguments.
  let frame = null;  // the frame being recorded; null when not recording
  let shown = [];    // the frame on show; empty when that is not known
  let screen = null; // the context of the canvas that the page shows
  let livelyAt = performance.now();  // the last new picture or input
  const lively = () => { livelyAt = performance.now(); };

  // The player draws offscreen on canvases of its own; the screen is the one on the page.
  const isScreen = (context) => {
    if (context === screen) return true;
    const canvas = context.canvas;
    if ((screen && screen.canvas.isConnected) || !canvas.isConnected || canvas.style.display === "none")
      return false;
    screen = context;
    shown.length = 0;
    // A canvas shown at another size is drawn anew at the next frame: let that come at once.
    new ResizeObserver(() => wake()).observe(canvas);
    return true;
  };

  // How often each canvas off the screen was drawn on: one drawn onto the screen shows the same
  // picture as before only while its count is the same.
  const drawCounts = new WeakMap();
  const drawnOn = (canvas) => drawCounts.set(canvas, (drawCounts.get(canvas) ?? 0) + 1);
  // What a drawn image shows, as far as can be told: NaN, which matches nothing, for a source
  // that can change unseen.
  const sourceState = (source) => {
    if (source instanceof HTMLCanvasElement || (self.OffscreenCanvas && source instanceof OffscreenCanvas))
      return drawCounts.get(source) ?? 0;
    if (source instanceof HTMLVideoElement || source instanceof ImageData ||
        (self.VideoFrame && source instanceof VideoFrame))
      return NaN;
    return undefined;
  };

  // What each path made while a frame is recorded was built of: a path made anew for every frame
  // is the same path while it is built the same way. Others are the same only as themselves.
  const pathShapes = new WeakMap();
  const objectNumbers = new WeakMap();
  let objectsNumbered = 0;
  const pathText = (path) => pathShapes.has(path) ? `(${pathShapes.get(path)})`
    : `#${objectNumbers.get(path) ?? (objectNumbers.set(path, ++objectsNumbered), objectsNumbered)}`;
  for (const name of ["moveTo", "lineTo", "bezierCurveTo", "quadraticCurveTo", "closePath", "rect",
                      "arc", "arcTo", "ellipse", "roundRect", "addPath"]) {
    const call = Path2D.prototype[name];
    if (!call) continue;
    Path2D.prototype[name] = function (...args) {
      if (frame) {
        const parts = args.map((a) => a instanceof Path2D ? pathText(a) : typeof a === "object" ? matrixText(a) : a);
        pathShapes.set(this, `${pathShapes.get(this) ?? ""}${name} ${parts.join(" ")};`);
      }
      return call.apply(this, args);
    };
  }
  const matrixText = (m) => m ? `[${["a", "b", "c", "d", "e", "f"].map((k) => m[k] ?? (k === "a" || k === "d" ? 1 : 0))}]` : "";

  const isMatrix = (value) => value instanceof DOMMatrixReadOnly;
  const sameValue = (a, b) => a === b || (typeof a === "object" && typeof b === "object" && a !== null && b !== null &&
    ((a instanceof Path2D && b instanceof Path2D && pathShapes.has(a) && pathShapes.get(a) === pathShapes.get(b)) ||
     (isMatrix(a) && isMatrix(b) && matrixText(a) === matrixText(b))));
  const sameFrame = (a, b) => {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  };

  // Records a call with the arguments of the calling function.
  function record(target, call, state, args) {
    frame.push(target, call, state, args.length);
    for (let i = 0; i < args.length; ++i) {
      const a = args[i];
      frame.push(typeof a === "object" && isMatrix(a) ? DOMMatrixReadOnly.fromMatrix(a) : a);
    }
  }
  const replay = (calls) => {
    for (let i = 0; i < calls.length;) {
      const target = calls[i], call = calls[i + 1], count = calls[i + 3], at = i + 4;
      switch (count) {
        case 0: call.call(target); break;
        case 1: call.call(target, calls[at]); break;
        case 2: call.call(target, calls[at], calls[at + 1]); break;
        default: call.apply(target, calls.slice(at, at + count));
      }
      i = at + count;
    }
  };

  // Something needs the screen as it is: draw what is held back and record no more of this frame.
  const flush = () => {
    replay(frame);
    frame = null;
    shown.length = 0;
    lively();
  };

  // A drawing call outside a recorded frame.
  const drawsNow = (context, source) => {
    if (frame && source === screen?.canvas) flush();
    if (context === screen) shown.length = 0;
    else if (context.canvas) drawnOn(context.canvas);
  };

  const gate = (prototype, onScreen) => {
    for (const name of Object.getOwnPropertyNames(prototype)) {
      const d = Object.getOwnPropertyDescriptor(prototype, name);
      if (typeof d.value === "function" && name !== "constructor" && !factoryCalls.has(name)) {
        const call = d.value;
        const drawing = drawingCalls.has(name);
        const hasSource = name === "drawImage" || name === "putImageData";
        prototype[name] = function () {
          if (frame && onScreen && isScreen(this)) {
            if (drawing) return record(this, call, hasSource ? sourceState(arguments[0]) : undefined, arguments);
            flush();
          } else if (drawing) {
            drawsNow(this, arguments[0]);
          }
          return call.apply(this, arguments);
        };
      } else if (d.get && d.set) {
        Object.defineProperty(prototype, name, {
          configurable: true,
          enumerable: d.enumerable,
          get() {
            if (frame && this === screen) flush();
            return d.get.call(this);
          },
          set(value) {
            if (frame && onScreen && isScreen(this)) return record(this, d.set, undefined, arguments);
            drawsNow(this);
            d.set.call(this, value);
          },
        });
      }
    }
  };
  gate(CanvasRenderingContext2D.prototype, true);
  if (self.OffscreenCanvasRenderingContext2D) gate(OffscreenCanvasRenderingContext2D.prototype, false);

  // A pattern's transform belongs to the frame that fills with it.
  const setPatternTransform = CanvasPattern.prototype.setTransform;
  CanvasPattern.prototype.setTransform = function (...args) {
    if (frame) record(this, setPatternTransform, undefined, args);
    return setPatternTransform.apply(this, args);
  };

  // Setting a canvas's size clears it.
  for (const side of ["width", "height"]) {
    const d = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
    Object.defineProperty(HTMLCanvasElement.prototype, side, {
      ...d,
      set(value) {
        if (this === screen?.canvas) shown.length = 0;
        else drawnOn(this);
        d.set.call(this, value);
      },
    });
  }

  // Runs one animation frame's callback, recording what it draws on the screen.
  // The list of a frame that matched the frame on show is recorded into again.
  let spare = [];
  const tick = (callback, time) => {
    spare.length = 0;
    frame = spare;
    try {
      callback(time);
    } finally {
      const drawn = frame;
      frame = null;
      if (drawn && drawn.length && !sameFrame(drawn, shown)) {
        replay(drawn);
        [shown, spare] = [drawn, shown];
        lively();
      }
    }
  };

  const browserFrame = window.requestAnimationFrame.bind(window);
  const browserCancel = window.cancelAnimationFrame.bind(window);
  // How long until the next look at a still picture; 0 while it is not still.
  const stillWait = () => {
    const stillFor = performance.now() - livelyAt;
    if (shown.length === 0 || stillFor < stillAfterMs) return 0;
    return Math.min(stillTickMs[1], Math.max(stillTickMs[0], stillFor / 4));
  };
  const waiting = new Map();  // id -> { callback, timer, frame }
  let lastId = 0;

  const inNextFrame = (id, entry) => {
    entry.timer = undefined;
    entry.frame = browserFrame((time) => {
      waiting.delete(id);
      tick(entry.callback, time);
    });
  };

  window.requestAnimationFrame = (callback) => {
    const id = ++lastId;
    const entry = { callback };
    waiting.set(id, entry);
    const wait = stillWait();
    // A still picture is looked at without asking the browser for a display frame: when it is
    // still the same, nothing at all is drawn.
    if (wait) entry.timer = setTimeout(() => { waiting.delete(id); tick(callback, performance.now()); }, wait);
    else inNextFrame(id, entry);
    return id;
  };

  window.cancelAnimationFrame = (id) => {
    const entry = waiting.get(id);
    if (!entry) return;
    waiting.delete(id);
    clearTimeout(entry.timer);
    if (entry.frame !== undefined) browserCancel(entry.frame);
  };

  const wake = () => {
    lively();
    for (const [id, entry] of waiting)
      if (entry.timer !== undefined) {
        clearTimeout(entry.timer);
        inNextFrame(id, entry);
      }
  };
  // The mouse leaving the view comes only as mouseout, not as pointerout.
  for (const type of ["pointerdown", "pointermove", "pointerup", "pointerover", "pointerout", "mouseover", "mouseout",
                      "wheel", "keydown", "keyup"])
    window.addEventListener(type, wake, { capture: true, passive: true });
})();
