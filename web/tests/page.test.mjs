// The web edition in headless Chromium (the system's browser, driven by
// puppeteer-core): the page loads offline, calculates as the desktop does,
// draws every figure with the desktop's drawing calls, refuses values with
// the desktop's messages in both languages, and downloads its files.
// Environment: KERNO_SITE (the built site), KERNO_DESKTOP_BUILD (the desktop
// build with kerno-levels, kerno-figure and kerno-record-figure),
// KERNO_TEST_OUTPUT (screenshots and downloads), CHROMIUM (the browser).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = path.resolve(process.env.KERNO_SITE || path.join(root, 'build-web', 'site'));
const desktop = path.resolve(process.env.KERNO_DESKTOP_BUILD || path.join(root, 'build'));
const output = path.resolve(process.env.KERNO_TEST_OUTPUT || path.join(root, 'build-web', 'test-output'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const levelsTool = path.join(desktop, 'src', 'cli', 'kerno-levels');
const figureTool = path.join(desktop, 'src', 'cli', 'kerno-figure');
const recordTool = path.join(desktop, 'tests', 'web', 'kerno-record-figure');

let browser;
let server;
let serverUrl;

function run(tool, args) {
  return spawnSync(tool, args, {
    encoding: 'utf8',
    maxBuffer: 256 * 1024 * 1024,
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
  });
}

function shot(page, name) {
  return page.screenshot({ path: path.join(output, name + '.png'), fullPage: true });
}

/** A fresh page at 1280 x 800 that may fetch nothing but the site itself. */
async function openPage(url, { width = 1280, height = 800, intercept = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  const foreign = [];
  const errors = [];
  // (the browser does not download while requests are intercepted)
  if (intercept) await page.setRequestInterception(true);
  const origin = url.startsWith('file:') ? 'file:' : new URL(url).origin;
  page.on('request', (r) => {
    const u = r.url();
    const local = origin === 'file:' ? u.startsWith('file:') || u.startsWith('data:') || u.startsWith('blob:')
      : u.startsWith(origin) || u.startsWith('data:') || u.startsWith('blob:');
    if (!intercept) return;
    if (local) r.continue();
    else {
      foreign.push(u);
      r.abort();
    }
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready, { timeout: 30000 });
  const ready = await page.evaluate(() => document.body.dataset.ready);
  assert.equal(ready, 'true', 'the page started: ' + errors.join('; '));
  return { page, foreign, errors };
}

const state = (page) => page.evaluate(() => JSON.parse(window.kerno.session.state()));

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('End');
  await page.evaluate((s) => { document.querySelector(s).value = ''; }, selector);
  await page.type(selector, text);
}

/** Sets the nucleus in the fields and presses Enter (Calculate). */
async function calculateNucleus(page, z, n) {
  await typeInto(page, '#z', String(z));
  await typeInto(page, '#n', String(n));
  await page.keyboard.press('Enter');
}

const tableRows = (page, k) => page.evaluate((k) =>
  Array.from(document.querySelectorAll('#table-' + k + ' tbody tr')).map((tr) =>
    Array.from(tr.cells).map((c) => c.textContent).join('\t')), k);

/** The grid rows of kerno-levels (plain output), in the order found, per kind. */
function desktopRows(args) {
  const out = execFileSync(levelsTool, args, { encoding: 'utf8' });
  const blocks = out.split('\n\n');
  // blocks: header, then per kind: rows found, sorted levels (+ Fermi line)
  const kinds = [];
  for (const b of blocks.slice(1)) {
    const lines = b.split('\n').filter((l) => l.length);
    if (lines.length >= 2 && lines[1].startsWith('l\t') && !lines[0].includes('(')) kinds.push(lines.slice(2));
  }
  return kinds.map((rows) => rows.map((r) => r.split('\t').map((c) => c.trim()).join('\t')));
}

function canvasInk(page) {
  return page.evaluate(() => {
    const c = document.getElementById('figure');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let ink = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 250 || d[i + 1] < 250 || d[i + 2] < 250) ink++;
    return { ink, width: c.width, height: c.height };
  });
}

before(async () => {
  fs.mkdirSync(output, { recursive: true });
  for (const f of [levelsTool, figureTool, recordTool, path.join(site, 'index.html'), path.join(site, 'kerno.js')])
    assert.ok(fs.existsSync(f), 'missing ' + f);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
  // any static server will do; this one serves the site's files as they are
  server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, rel);
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.ttf': 'font/ttf' };
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  serverUrl = 'http://127.0.0.1:' + server.address().port + '/';
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the page loads from disk and from a static server, fetching nothing else', async () => {
  for (const url of [pathToFileURL(path.join(site, 'index.html')).href, serverUrl]) {
    const { page, foreign, errors } = await openPage(url);
    assert.deepEqual(foreign, []);
    assert.deepEqual(errors, []);
    const s = await state(page);
    assert.equal(s.resOK, true);
    assert.equal(s.Z, 20);
    assert.equal(await page.$eval('#figure', (c) => c.dataset.figure), 'levels');
    assert.ok((await canvasInk(page)).ink > 1000, 'the level diagram is drawn');
    const fontsOk = await page.evaluate(() => document.fonts.check('16px "Kerno Sans"'));
    assert.ok(fontsOk, 'Liberation Sans is loaded from the site');
    await shot(page, url.startsWith('file:') ? 'start-file' : 'start-http');
    await page.close();
  }
});

test('speed and size of the web edition', async () => {
  // page ready: WebAssembly compiled, 40Ca calculated, the level diagram drawn
  const ready = [];
  for (let i = 0; i < 5; i++) {
    const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
    ready.push(await page.evaluate(() => window.kerno.ready));
    await page.close();
  }
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  await calculateNucleus(page, 82, 126);
  const times = JSON.parse(await page.evaluate(() => window.kerno.session.timeCalculation(50)));
  const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
  let size = 0;
  const walk = (d) => { for (const e of fs.readdirSync(d, { withFileTypes: true })) {
    const p = path.join(d, e.name);
    if (e.isDirectory()) walk(p); else size += fs.statSync(p).size;
  } };
  walk(site);
  console.log(`# page ready (median of 5): ${median(ready).toFixed(0)} ms`);
  console.log(`# 208Pb Woods-Saxon calculation in the browser (median of 50 blocks of 20): ${median(times).toFixed(3)} ms`);
  console.log(`# site size: ${(size / 1024).toFixed(0)} KiB`);
  fs.writeFileSync(path.join(output, 'speed.txt'),
    `page_ready_ms ${median(ready)}\npb208_median_ms ${median(times)}\nsite_bytes ${size}\n`);
  await page.close();
});

test('208Pb Woods-Saxon: the tables and levels equal the desktop calculation', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  await calculateNucleus(page, 82, 126);
  const rows = desktopRows(['--Z', '82', '--N', '126']);
  assert.equal(rows.length, 2);
  assert.deepEqual(await tableRows(page, 1), rows[0]);
  assert.deepEqual(await tableRows(page, 2), rows[1]);
  const desktopJson = JSON.parse(execFileSync(levelsTool, ['--Z', '82', '--N', '126', '--json'], { encoding: 'utf8' }));
  const webJson = JSON.parse(await page.evaluate(() => window.kerno.session.levelsJson()));
  assert.deepEqual(webJson.protons.states, desktopJson.protons.states);
  assert.deepEqual(webJson.neutrons.states, desktopJson.neutrons.states);
  // the nuclide: mass number over proton number in front of the symbol
  assert.deepEqual(await page.$eval('#nucleus-label', (e) =>
    Array.from(e.querySelectorAll('.stack > span')).map((s) => s.textContent).concat([e.lastChild.textContent])),
  ['208', '82', 'Pb']);
  await shot(page, 'pb208-tables');
  await page.close();
});

test('every figure is drawn, with the drawing calls of the desktop', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  await calculateNucleus(page, 82, 126);
  const figures = (await state(page)).figures;
  assert.ok(figures.length >= 3);
  // the canvas has the size of the desktop's window picture (at 96 dpi)
  const desktopWidth = (zoom) => {
    const file = path.join(output, 'desktop-levels-width.png');
    const r = run(figureTool, ['levels', '--scale', '1', '--zoom', String(zoom), '--output', file]);
    assert.equal(r.status, 0, r.stderr);
    return fs.readFileSync(file).readUInt32BE(16);
  };
  const width1 = desktopWidth(1);
  for (const colour of [false, true]) {
    if (colour) await page.click('#colour');
    for (const f of figures) {
      await page.click('#tab-' + f.name);
      const ink = await canvasInk(page);
      assert.ok(ink.ink > 2000, `${f.name} is drawn (${ink.ink} pixels of ink)`);
      assert.equal(ink.width, width1);
      const web = await page.evaluate((n) => window.kerno.session.recordFigure(n), f.name);
      const args = [f.name, '--Z', '82', '--N', '126'].concat(colour ? ['--color'] : []);
      const native = run(recordTool, args);
      assert.equal(native.status, 0, native.stderr);
      assert.ok(web.length > 1000, `${f.name}: recorded ${JSON.stringify(web.slice(0, 200))}`);
      assert.equal(web, native.stdout, `${f.name}: the drawing calls equal the desktop's`);
      const area = await page.$('#figure-area');
      await area.screenshot({ path: path.join(output, `figure-${f.name}-${colour ? 'colour' : 'plain'}.png`) });
    }
  }
  // zoom 2 of the wave functions: a larger canvas, the desktop's calls at zoom 2
  await page.click('#tab-waves');
  await page.select('#zoom', '2');
  assert.equal((await canvasInk(page)).width, desktopWidth(2));
  const web = await page.evaluate(() => window.kerno.session.recordFigure('waves'));
  assert.equal(web, run(recordTool, ['waves', '--Z', '82', '--N', '126', '--color', '--zoom', '2']).stdout);
  await page.close();
});

test('a refused value shows the desktop message beside its field in both languages', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  const message = (lang) => run(levelsTool, ['--Z', '200', '--lang', lang]).stderr.split('\n')[0]
    .replace(/^kerno-levels: /, '');
  await typeInto(page, '#z', '200');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#refusal-Z', (e) => e.textContent), message('it'));
  assert.equal(await page.$eval('#z', (e) => e.getAttribute('aria-invalid')), 'true');
  // nothing was calculated from it: the model keeps Z = 20
  assert.equal((await state(page)).Z, 20);
  await shot(page, 'refused-z-it');
  await page.click('#lang-en');
  assert.equal(await page.$eval('#refusal-Z', (e) => e.textContent), message('en'));
  await shot(page, 'refused-z-en');
  // a parameter: a negative depth
  await page.click('#lang-it');
  await typeInto(page, '#z', '20');
  await page.keyboard.press('Tab');
  await typeInto(page, '#param-1', '-5');
  await page.keyboard.press('Enter');
  const paramMessage = run(levelsTool, ['--params', '-5,60,10,10,4.1,0.5', '--lang', 'it']).stderr.split('\n')[0]
    .replace(/^kerno-levels: /, '').replace(/ \(--params, [a-z]+ 1\)$/, '');
  assert.equal(await page.$eval('.refusal[data-index="1"]', (e) => e.textContent), paramMessage);
  // a word where a number belongs
  await typeInto(page, '#param-1', 'sessanta');
  await page.keyboard.press('Enter');
  assert.ok((await page.$eval('.refusal[data-index="1"]', (e) => e.textContent)).length > 5);
  await page.close();
});

test('a failing calculation shows its message', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  for (let i = 1; i <= 2; i++) await typeInto(page, '#param-' + i, '0');
  await page.keyboard.press('Enter');
  const expected = run(levelsTool, ['--params', '0,0,10,10,4.1,0.5']);
  assert.equal(expected.status, 1);
  const shown = await page.$eval('#failure', (e) => (e.hidden ? '' : e.textContent));
  assert.ok(shown.endsWith(expected.stderr.trim()), shown);
  assert.equal((await state(page)).resOK, false);
  assert.equal(await page.$eval('#figure-note', (e) => e.hidden), false);
  await shot(page, 'failure');
  await page.close();
});

test('the language switch changes every text', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  const texts = () => page.evaluate(() => ({
    dataText: Array.from(document.querySelectorAll('[data-text]')).map((e) => e.textContent),
    tabs: Array.from(document.querySelectorAll('#tabs button')).map((e) => e.textContent),
    shapes: Array.from(document.querySelectorAll('#shape option')).map((e) => e.textContent),
    caption: document.getElementById('figure-caption').textContent,
    title: document.title,
    lang: document.documentElement.lang,
  }));
  const it = await texts();
  const sIt = await state(page);
  await page.click('#lang-en');
  const en = await texts();
  const sEn = await state(page);
  assert.equal(it.lang, 'it');
  assert.equal(en.lang, 'en');
  // every text on show is the session's text of the language
  const keys = await page.evaluate(() => Array.from(document.querySelectorAll('[data-text]')).map((e) => e.dataset.text));
  keys.forEach((k, i) => {
    assert.equal(it.dataText[i], sIt.texts[k]);
    assert.equal(en.dataText[i], sEn.texts[k]);
    // texts that are the same in both languages: the names of the languages
    // and the column headings
    if (!['italian', 'english', 'gridL', 'gridJ', 'gridN', 'gridE'].includes(k))
      assert.notEqual(it.dataText[i], en.dataText[i], k);
  });
  it.tabs.forEach((t, i) => assert.notEqual(t, en.tabs[i]));
  assert.notEqual(it.caption, en.caption);
  assert.notEqual(it.title, en.title);
  assert.deepEqual(en.shapes, sEn.shapes.map((s) => s.name));
  // the figure follows: the English drawing calls of the desktop
  const web = await page.evaluate(() => window.kerno.session.recordFigure('levels'));
  assert.equal(web, run(recordTool, ['levels', '--lang', 'en']).stdout);
  await shot(page, 'english');
  await page.close();
});

test('the five shapes take the desktop default parameters and calculate', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
  await calculateNucleus(page, 50, 70);
  for (let s = 1; s <= 5; s++) {
    await page.select('#shape', String(s));
    await page.click('#calculate');
    const header = execFileSync(levelsTool, ['--Z', '50', '--N', '70', '--shape', String(s)], { encoding: 'utf8' })
      .split('\n')[2];
    const values = header.replace(/^[^:]*:/, '').split(',').map((p) => p.split('=')[1].trim());
    const shown = await page.$$eval('#params input', (i) => i.map((e) => e.value));
    assert.deepEqual(shown, values, `shape ${s}`);
    const rows = desktopRows(['--Z', '50', '--N', '70', '--shape', String(s)]);
    assert.deepEqual(await tableRows(page, 1), rows[0], `shape ${s} protons`);
    assert.deepEqual(await tableRows(page, 2), rows[1], `shape ${s} neutrons`);
    await shot(page, 'shape-' + s);
  }
  // a change of A refills the defaults of the shape in force, as the dialogs do
  await typeInto(page, '#param-3', '9.5');
  await page.keyboard.press('Tab');
  await typeInto(page, '#n', '80');
  await page.keyboard.press('Tab');
  const refilled = await page.$eval('#param-5', (e) => e.value);
  const header = execFileSync(levelsTool, ['--Z', '50', '--N', '80'], { encoding: 'utf8' }).split('\n')[2];
  assert.equal(refilled, header.split(',')[4].split('=')[1].trim());
  assert.notEqual(await page.$eval('#param-3', (e) => e.value), '9.5');
  await page.close();
});

test('downloads: the figure as PNG and its table as CSV', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href, { intercept: false });
  const dir = path.join(output, 'downloads');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await calculateNucleus(page, 82, 126);
  await page.click('#tab-waves');
  await page.click('#download-png');
  await page.click('#download-csv');
  const wanted = ['kerno-waves-208-82.png', 'kerno-waves-208-82.csv'];
  for (let i = 0; i < 100 && !wanted.every((f) => fs.existsSync(path.join(dir, f))); i++)
    await new Promise((r) => setTimeout(r, 100));
  const png = fs.readFileSync(path.join(dir, wanted[0]));
  assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47]);
  assert.equal(png.readUInt32BE(16), await page.$eval('#figure', (c) => c.width));
  const csvFile = path.join(output, 'desktop-waves.csv');
  const r = run(figureTool, ['waves', '--Z', '82', '--N', '126', '--data', csvFile]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(fs.readFileSync(path.join(dir, wanted[1]), 'utf8'), fs.readFileSync(csvFile, 'utf8'));
  await page.close();
});

test('usable on a 1024 x 768 tablet', async () => {
  const { page } = await openPage(pathToFileURL(path.join(site, 'index.html')).href, { width: 1024, height: 768 });
  const fits = await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  assert.ok(fits, 'no sideways scrolling');
  const box = await page.$eval('#figure', (c) => { const r = c.getBoundingClientRect(); return [r.right, r.top]; });
  assert.ok(box[0] <= 1024 && box[1] < 768, 'the figure is in view');
  await shot(page, 'tablet');
  await page.close();
});
