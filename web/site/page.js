// The page of Kerno's web edition: it shows what the session (kerno.js, the
// WebAssembly build of Kerno's C++) answers, and sends it what the user types.
// Every text, refusal, default and number comes from the session.
'use strict';

(function () {
  const CANVAS_ID = 1;
  const ZOOMS = [0.5, 0.75, 1, 1.25, 1.5, 1.75, 2];
  const $ = (id) => document.getElementById(id);

  let session = null;
  let state = null;
  let figure = null; // name of the figure on show

  function apply(answer) {
    const a = JSON.parse(answer);
    if (a.refused) return a.refused;
    state = a;
    render();
    return null;
  }

  // --- refusals beside their fields

  function fieldOf(name) {
    if (name === 'Z') return $('z');
    if (name === 'N') return $('n');
    return document.querySelector('#params input[data-index="' + name + '"]');
  }

  function refusalOf(name) {
    if (name === 'Z' || name === 'N') return $('refusal-' + name);
    return document.querySelector('#params .refusal[data-index="' + name + '"]');
  }

  function clearRefusals(names) {
    for (const name of names) {
      const f = fieldOf(name), r = refusalOf(name);
      if (f) f.removeAttribute('aria-invalid');
      if (r) r.textContent = '';
    }
  }

  function showRefusal(refused) {
    const f = fieldOf(refused.field), r = refusalOf(refused.field);
    if (f) f.setAttribute('aria-invalid', 'true');
    if (r) r.textContent = refused.message;
  }

  function paramNames() {
    return Array.from(document.querySelectorAll('#params input')).map((i) => i.dataset.index);
  }

  // --- the model's commands

  function commitNucleus() {
    clearRefusals(['Z', 'N']);
    const refused = apply(session.setNucleus($('z').value, $('n').value));
    if (refused) showRefusal(refused);
    return !refused;
  }

  function commitParameters() {
    clearRefusals(paramNames());
    const inputs = Array.from(document.querySelectorAll('#params input'));
    const answer = session.setParameters(inputs.map((i) => i.value).join('\t'));
    for (const i of inputs) delete i.dataset.dirty;
    const refused = apply(answer);
    if (refused) showRefusal(refused);
    return !refused;
  }

  function calculate() {
    if (!commitNucleus() || !commitParameters()) return false;
    apply(session.calculate());
    return state.resOK;
  }

  // --- rendering

  function renderTexts() {
    const t = state.texts;
    document.documentElement.lang = state.lang;
    document.title = t.title;
    $('title').textContent = t.title;
    for (const el of document.querySelectorAll('[data-text]')) {
      const v = t[el.dataset.text];
      if (v !== undefined) el.textContent = v;
    }
    $('lang-it').setAttribute('aria-pressed', String(state.lang === 'it'));
    $('lang-en').setAttribute('aria-pressed', String(state.lang === 'en'));
  }

  function renderModel() {
    // a refused value stays in its field, beside its message, until mended
    for (const [id, v] of [['z', state.Z], ['n', state.N]]) {
      const f = $(id);
      if (f.getAttribute('aria-invalid') !== 'true' && document.activeElement !== f) f.value = v;
    }
    $('nucleus-label').innerHTML = state.nucleusLabel;
    const shape = $('shape');
    shape.textContent = '';
    for (const s of state.shapes) {
      const o = document.createElement('option');
      o.value = s.index;
      o.textContent = s.name;
      o.title = s.title;
      shape.appendChild(o);
    }
    shape.value = state.shapeIndex;
    // parameter rows: rebuilt when their number changes, values refreshed
    const box = $('params');
    if (box.querySelectorAll('input').length !== state.params.length) {
      box.textContent = '';
      state.params.forEach((p, i) => {
        const row = document.createElement('div');
        row.className = 'param-row';
        const label = document.createElement('label');
        label.htmlFor = 'param-' + (i + 1);
        const input = document.createElement('input');
        input.type = 'text';
        input.id = 'param-' + (i + 1);
        input.dataset.index = String(i + 1);
        input.autocomplete = 'off';
        input.inputMode = 'decimal';
        input.addEventListener('change', commitParameters);
        input.addEventListener('input', () => { input.dataset.dirty = 'true'; });
        input.addEventListener('keydown', onEnter);
        const refusal = document.createElement('div');
        refusal.className = 'refusal';
        refusal.dataset.index = String(i + 1);
        refusal.setAttribute('role', 'alert');
        row.append(label, input, refusal);
        box.appendChild(row);
      });
    }
    // A new shape or mass number refills the defaults, as the dialogs do;
    // otherwise a value being typed or refused stays in its field.
    const refill = box.dataset.model !== state.shapeIndex + ':' + state.A;
    box.dataset.model = state.shapeIndex + ':' + state.A;
    state.params.forEach((p, i) => {
      const row = box.children[i];
      row.querySelector('label').innerHTML = p.label;
      const input = row.querySelector('input');
      if (refill) {
        input.removeAttribute('aria-invalid');
        row.querySelector('.refusal').textContent = '';
      }
      if (refill || (input.getAttribute('aria-invalid') !== 'true' && !input.dataset.dirty)) {
        input.value = p.value;
        delete input.dataset.dirty;
      }
    });
    $('colour').checked = state.colour;
  }

  function renderTables() {
    const t = state.texts;
    const heads = [t.gridL].concat(state.spinOrbit ? [t.gridJ] : [], [t.gridN, t.gridE]);
    for (let k = 1; k <= 2; k++) {
      const table = $('table-' + k);
      const head = table.tHead;
      head.textContent = '';
      const hr = head.insertRow();
      for (const h of heads) {
        const th = document.createElement('th');
        th.textContent = h;
        hr.appendChild(th);
      }
      const body = table.tBodies[0];
      body.textContent = '';
      for (const row of state.tables[k - 1]) {
        const tr = body.insertRow();
        for (const cell of row) tr.insertCell().textContent = cell.trim();
      }
    }
    const failure = $('failure');
    if (state.failure) {
      failure.hidden = false;
      failure.textContent = '';
      const caption = document.createElement('strong');
      caption.textContent = state.failure.caption;
      failure.append(caption, document.createTextNode(state.failure.text));
    } else {
      failure.hidden = true;
      failure.textContent = '';
    }
  }

  function currentFigure() {
    return state.figures.find((f) => f.name === figure) || state.figures[0];
  }

  function renderTabs() {
    const tabs = $('tabs');
    if (!figure) figure = state.figures[0].name;
    // the buttons are made once per list of figures and then only updated,
    // so that a click is never lost to a button made anew under the pointer
    const names = state.figures.map((f) => f.name).join(' ');
    if (tabs.dataset.names !== names) {
      tabs.textContent = '';
      tabs.dataset.names = names;
      for (const f of state.figures) {
        const b = document.createElement('button');
        b.type = 'button';
        b.setAttribute('role', 'tab');
        b.id = 'tab-' + f.name;
        b.dataset.figure = f.name;
        b.addEventListener('click', () => {
          figure = f.name;
          renderTabs();
          drawFigure();
        });
        tabs.appendChild(b);
      }
    }
    for (const f of state.figures) {
      const b = $('tab-' + f.name);
      b.textContent = f.title;
      b.setAttribute('aria-selected', String(f.name === figure));
    }
    const f = currentFigure();
    const zoom = $('zoom');
    zoom.textContent = '';
    const values = ZOOMS.includes(f.zoom) ? ZOOMS : ZOOMS.concat([f.zoom]).sort((a, b) => a - b);
    for (const v of values) {
      const o = document.createElement('option');
      o.value = String(v);
      o.textContent = String(v);
      zoom.appendChild(o);
    }
    zoom.value = String(f.zoom);
    $('download-csv').hidden = !f.data;
  }

  function drawFigure() {
    const canvas = $('figure');
    const note = $('figure-note');
    const f = currentFigure();
    $('download-png').disabled = !state.resOK;
    $('download-csv').disabled = !state.resOK;
    if (!state.resOK) {
      canvas.hidden = true;
      note.hidden = false;
      note.textContent = state.texts.needsResults;
      $('figure-caption').textContent = '';
      return null;
    }
    canvas.hidden = false;
    note.hidden = true;
    const ratio = window.devicePixelRatio || 1;
    const drawn = JSON.parse(session.drawFigure(f.name, CANVAS_ID, ratio));
    $('figure-caption').textContent = drawn.caption || '';
    canvas.dataset.figure = f.name;
    return drawn;
  }

  function render() {
    renderTexts();
    renderModel();
    renderTables();
    renderTabs();
  }

  // --- downloads

  function fileStem() {
    return 'kerno-' + figure + '-' + state.A + '-' + state.Z;
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // --- events

  function onEnter(e) {
    if (e.key === 'Enter') {
      e.preventDefault();
      calculate();
      drawFigure();
    }
  }

  function wire() {
    $('z').addEventListener('change', commitNucleus);
    $('n').addEventListener('change', commitNucleus);
    $('z').addEventListener('keydown', onEnter);
    $('n').addEventListener('keydown', onEnter);
    $('shape').addEventListener('change', () => {
      clearRefusals(paramNames());
      apply(session.setShape(Number($('shape').value)));
      drawFigure();
    });
    $('calculate').addEventListener('click', () => {
      calculate();
      drawFigure();
    });
    $('colour').addEventListener('change', () => {
      apply(session.setColour($('colour').checked));
      drawFigure();
    });
    $('zoom').addEventListener('change', () => {
      apply(session.setZoom(figure, Number($('zoom').value)));
      drawFigure();
    });
    for (const [id, lang] of [['lang-it', 1], ['lang-en', 2]]) {
      $(id).addEventListener('click', () => {
        apply(session.setLanguage(lang));
        // refusals on show are given again in the new language
        const pending = Array.from(document.querySelectorAll('[aria-invalid="true"]'));
        if (pending.some((i) => i.id === 'z' || i.id === 'n')) commitNucleus();
        if (pending.some((i) => i.dataset.index)) commitParameters();
        drawFigure();
      });
    }
    $('download-png').addEventListener('click', () => {
      $('figure').toBlob((blob) => download(blob, fileStem() + '.png'), 'image/png');
    });
    $('download-csv').addEventListener('click', () => {
      const csv = session.figureCsv(figure);
      if (csv) download(new Blob([csv], { type: 'text/csv' }), fileStem() + '.csv');
    });
  }

  async function start() {
    const fonts = Promise.all([
      document.fonts.load('16px "Kerno Sans"'),
      document.fonts.load('bold 16px "Kerno Sans"'),
    ]).catch(() => null);
    const Module = await createKerno({ kernoCanvases: {} });
    Module.kernoCanvases[CANVAS_ID] = $('figure');
    await fonts;
    session = new Module.Session();
    wire();
    apply(session.state());
    apply(session.calculate());
    drawFigure();
    window.kerno = { Module, session, ready: performance.now() };
    document.body.dataset.ready = 'true';
  }

  start().catch((e) => {
    document.body.dataset.ready = 'error';
    const p = document.createElement('p');
    p.className = 'failure';
    p.textContent = String(e && e.message ? e.message : e);
    document.body.prepend(p);
  });
})();
