// The canvas operations under CanvasSurface (canvassurface.cpp), linked into
// the module as an Emscripten JavaScript library. The page registers each
// figure's canvas with Module.kernoCanvases[id] = canvasElement; coordinates
// are the canvas's device pixels, colours 00BBGGRR integers.
mergeInto(LibraryManager.library, {
  $kernoCanvasTools__postset: 'kernoCanvasTools.init();',
  $kernoCanvasTools: {
    // The page's copy of Liberation Sans (its @font-face name).
    family: '"Kerno Sans", "Liberation Sans", Arial, sans-serif',
    metrics: {},
    measurer: null,
    init: function () {},
    css: function (c) {
      return 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
    },
    ctx: function (id) {
      var canvas = Module.kernoCanvases && Module.kernoCanvases[id];
      if (!canvas) throw new Error('no canvas ' + id);
      return canvas.getContext('2d');
    },
    font: function (pixels, bold) {
      return (bold ? 'bold ' : '') + pixels + 'px ' + kernoCanvasTools.family;
    },
    measureContext: function () {
      if (!kernoCanvasTools.measurer) {
        var c = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(4, 4) : document.createElement('canvas');
        kernoCanvasTools.measurer = c.getContext('2d');
      }
      return kernoCanvasTools.measurer;
    },
    // Ascent and descent per pixel of font size, measured once at a large
    // size (the browser rounds them to whole pixels at the size asked for).
    fontMetrics: function (bold) {
      var key = bold ? 'b' : 'r';
      if (!kernoCanvasTools.metrics[key]) {
        var m = kernoCanvasTools.measureContext();
        m.font = kernoCanvasTools.font(1000, bold);
        var t = m.measureText('A');
        kernoCanvasTools.metrics[key] = {
          ascent: t.fontBoundingBoxAscent / 1000,
          descent: t.fontBoundingBoxDescent / 1000,
        };
      }
      return kernoCanvasTools.metrics[key];
    },
    dash: function (ctx, style, width, ratio) {
      // the pen styles of the desktop: dash, dot, dash-dot, dash-dot-dot
      var u = Math.max(width, ratio);
      var patterns = { 1: [4, 2], 2: [1, 2], 3: [4, 2, 1, 2], 4: [4, 2, 1, 2, 1, 2] };
      var p = patterns[style] || [];
      ctx.setLineDash(p.map(function (v) { return v * u; }));
    },
    // Hatch patterns of 8 logical pixels, as the desktop paints them.
    pattern: function (ctx, colour, style, ratio) {
      var n = Math.max(1, Math.round(8 * ratio));
      var c = document.createElement('canvas');
      c.width = n;
      c.height = n;
      var p = c.getContext('2d');
      p.fillStyle = kernoCanvasTools.css(colour);
      var img = p.createImageData(n, n);
      for (var y = 0; y < n; y++)
        for (var x = 0; x < n; x++) {
          var lx = Math.floor(x / ratio), ly = Math.floor(y / ratio);
          var m8 = function (v) { return ((v % 8) + 8) % 8; };
          var hor = m8(ly) === 0, ver = m8(lx) === 0, up = m8(lx + ly) === 0, down = m8(lx - ly) === 0;
          var on = { 2: hor, 3: ver, 4: up, 5: down, 6: hor || ver, 7: up || down }[style];
          if (on) {
            var i = 4 * (y * n + x);
            img.data[i] = colour & 255;
            img.data[i + 1] = (colour >> 8) & 255;
            img.data[i + 2] = (colour >> 16) & 255;
            img.data[i + 3] = 255;
          }
        }
      p.putImageData(img, 0, 0);
      return ctx.createPattern(c, 'repeat');
    },
    fillStyle: function (ctx, colour, style, ratio) {
      ctx.fillStyle = style === 0 ? kernoCanvasTools.css(colour) : kernoCanvasTools.pattern(ctx, colour, style, ratio);
    },
    pen: function (ctx, colour, width, dashStyle, ratio) {
      ctx.strokeStyle = kernoCanvasTools.css(colour);
      ctx.lineWidth = width;
      ctx.lineCap = 'round';
      ctx.lineJoin = 'round';
      kernoCanvasTools.dash(ctx, dashStyle, width, ratio);
    },
  },

  kerno_canvas_resize__deps: ['$kernoCanvasTools'],
  kerno_canvas_resize: function (id, width, height, cssWidth, cssHeight, background) {
    var canvas = Module.kernoCanvases[id];
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    var ctx = canvas.getContext('2d');
    ctx.fillStyle = kernoCanvasTools.css(background);
    ctx.fillRect(0, 0, width, height);
  },

  kerno_canvas_stroke__deps: ['$kernoCanvasTools'],
  kerno_canvas_stroke: function (id, colour, width, dashStyle, ratio, segments, count) {
    var ctx = kernoCanvasTools.ctx(id);
    kernoCanvasTools.pen(ctx, colour, width, dashStyle, ratio);
    var s = segments >> 3;
    ctx.beginPath();
    for (var i = 0; i < count; i++, s += 4) {
      ctx.moveTo(HEAPF64[s], HEAPF64[s + 1]);
      ctx.lineTo(HEAPF64[s + 2], HEAPF64[s + 3]);
    }
    ctx.stroke();
  },

  kerno_canvas_fill_rect__deps: ['$kernoCanvasTools'],
  kerno_canvas_fill_rect: function (id, colour, x, y, w, h) {
    var ctx = kernoCanvasTools.ctx(id);
    ctx.fillStyle = kernoCanvasTools.css(colour);
    ctx.fillRect(x, y, w, h);
  },

  // kind 0: box (fill l, t, r, b; outline at the snapped corners), 1: circle
  // (x, y, r), 2: polygon of count points.
  kerno_canvas_shape__deps: ['$kernoCanvasTools'],
  kerno_canvas_shape: function (id, kind, points, count, fillColour, fillStyle, strokeColour, width, dashStyle, ratio) {
    var ctx = kernoCanvasTools.ctx(id);
    var p = points >> 3;
    var path = function (outline) {
      ctx.beginPath();
      if (kind === 0) {
        var o = outline ? 4 : 0;
        var l = HEAPF64[p + o], t = HEAPF64[p + o + 1], r = HEAPF64[p + o + 2], b = HEAPF64[p + o + 3];
        ctx.rect(l, t, r - l, b - t);
      } else if (kind === 1) {
        ctx.arc(HEAPF64[p], HEAPF64[p + 1], HEAPF64[p + 2], 0, 2 * Math.PI);
      } else {
        ctx.moveTo(HEAPF64[p], HEAPF64[p + 1]);
        for (var i = 1; i < count; i++) ctx.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
        ctx.closePath();
      }
    };
    if (fillStyle !== 1) {
      kernoCanvasTools.fillStyle(ctx, fillColour, fillStyle, ratio);
      path(false);
      ctx.fill('evenodd');
    }
    if (width > 0) {
      kernoCanvasTools.pen(ctx, strokeColour, width, dashStyle, ratio);
      path(true);
      ctx.stroke();
    }
  },

  // Text with the top-left corner of its cell at (x, y), turned
  // counter-clockwise by angle degrees about it.
  kerno_canvas_text__deps: ['$kernoCanvasTools'],
  kerno_canvas_text: function (id, x, y, angle, text, pixels, bold, colour) {
    var ctx = kernoCanvasTools.ctx(id);
    var m = kernoCanvasTools.fontMetrics(bold);
    ctx.save();
    ctx.font = kernoCanvasTools.font(pixels, bold);
    ctx.fillStyle = kernoCanvasTools.css(colour);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.translate(x, y);
    ctx.rotate((-angle * Math.PI) / 180);
    ctx.fillText(UTF8ToString(text), 0, m.ascent * pixels);
    ctx.restore();
  },

  kerno_canvas_measure__deps: ['$kernoCanvasTools'],
  kerno_canvas_measure: function (text, pixels, bold) {
    var m = kernoCanvasTools.measureContext();
    m.font = kernoCanvasTools.font(pixels, bold);
    return m.measureText(UTF8ToString(text)).width;
  },

  kerno_canvas_line_height__deps: ['$kernoCanvasTools'],
  kerno_canvas_line_height: function (pixels, bold) {
    var m = kernoCanvasTools.fontMetrics(bold);
    return (m.ascent + m.descent) * pixels;
  },

  // A flood fill's runs (y, x0, x1 triples) in the fill colour and style.
  kerno_canvas_runs__deps: ['$kernoCanvasTools'],
  kerno_canvas_runs: function (id, colour, fillStyle, ratio, runs, count) {
    var ctx = kernoCanvasTools.ctx(id);
    kernoCanvasTools.fillStyle(ctx, colour, fillStyle, ratio);
    var r = runs >> 2;
    ctx.beginPath();
    for (var i = 0; i < count; i++, r += 3) {
      ctx.rect(HEAP32[r + 1], HEAP32[r], HEAP32[r + 2] - HEAP32[r + 1], 1);
    }
    ctx.fill();
  },
});
