// The browser build as players on phones meet it: the page served on 127.0.0.1 and driven in
// headless Chromium with touch, at two phone shapes, under each way a browser may draw it. Every
// tap lands where the game says it drew the thing tapped (its --dump-state rectangles, read from
// the page), and each step checks what the tap did.
//   node tests/web/run.mjs PAGE_FOLDER SHOTS_FOLDER
// Chromium is found on PATH, or at $CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = resolve(process.argv[2] || join(here, '../../build/web'));
const shots = resolve(process.argv[3] || join(here, '../../build/web-test'));

const phones = [
  { name: 'phone-412x915', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: 'phone-360x800', width: 360, height: 800, deviceScaleFactor: 3 },
];

// How the browser draws: WebGL (headless, Chromium's own software implementation of it); the
// software GL that phones whose GPU the browser refuses get, where this Chromium offers no
// WebGL; and no WebGL at all. `webgl` says whether the page must have WebGL, when it matters.
const renderers = [
  { name: 'webgl', flags: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], webgl: true },
  { name: 'software-gl', flags: ['--use-gl=swiftshader'] },
  { name: 'no-webgl', flags: ['--disable-3d-apis'], webgl: false },
];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The page's server, on a free port; resolves to its address.
function serve() {
  const server = spawn(process.execPath, [join(here, '../../scripts/serve_web.mjs'), pageFolder, '--port', '0']);
  return new Promise((ok, fail) => {
    server.stdout.on('data', (d) => {
      const m = /serving (\S+)/.exec(d.toString());
      if (m) ok({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}

// One phone's session: a fresh browser profile, the page, and the game in it.
class Phone {
  constructor(browser, shape, url) {
    this.browser = browser;
    this.shape = shape;
    this.url = url;
    this.problems = [];  // console errors and page errors
    this.step = 0;
    this.folder = join(shots, shape.name);
    mkdirSync(this.folder, { recursive: true });
  }

  // A fresh profile, or a second tab of another phone's browser (`beside`).
  async open(beside = null) {
    this.context = beside ? beside.context : await this.browser.createBrowserContext();
    const origin = new URL(this.url).origin;
    if (!beside)
      await this.context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    this.page = await this.context.newPage();
    this.page.on('console', (m) => { if (m.type() === 'error') this.problems.push(`console: ${m.text()}`); });
    this.page.on('pageerror', (e) => this.problems.push(`page: ${e.message}`));
    // The server's content security policy holds: anything it refuses is a console error.
    await this.page.evaluateOnNewDocument(() => {
      document.addEventListener('securitypolicyviolation', (e) =>
        console.error(`refused by the page's policy: ${e.effectiveDirective} ${e.blockedURI}`));
    });
    await this.page.emulate({
      viewport: { ...this.shape, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    });
    let response;
    await this.load(async () => { response = await this.page.goto(this.url, { waitUntil: 'load' }); });
    if (!/'wasm-unsafe-eval'/.test(response.headers()['content-security-policy'] || ''))
      throw new Failure(`${this.shape.name}: the page came without its content security policy`);
  }

  // Navigates with `go` and waits for the game's first frame; returns milliseconds from the
  // navigation's start to that frame.
  async load(go) {
    await go();
    await this.page.waitForFunction(() => performance.getEntriesByName('vorandel-first-frame').length > 0,
                                    { timeout: 60000 });
    return this.page.evaluate(() => performance.getEntriesByName('vorandel-first-frame')[0].startTime);
  }

  state() {
    return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._app_state())));
  }

  async waitFor(what, test, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    let s;
    while (Date.now() < until) {
      s = await this.state();
      if (test(s)) return s;
      await sleep(100);
    }
    throw new Failure(`${this.shape.name}: waited ${seconds} s for ${what}; panels ${JSON.stringify(s && s.panels)}`);
  }

  // A finger's tap at the centre of a rectangle of the game's drawable pixels.
  async tapRect(rect, what) {
    if (!rect) throw new Failure(`${this.shape.name}: ${what} is not on the screen`);
    const s = await this.state();
    const perCss = s.screen.size[0] / this.shape.width;
    const x = (rect[0] + rect[2] / 2) / perCss, y = (rect[1] + rect[3] / 2) / perCss;
    if (x < 0 || y < 0 || x > this.shape.width || y > this.shape.height)
      throw new Failure(`${this.shape.name}: ${what} is off the page at ${x}, ${y}`);
    await this.page.touchscreen.tap(x, y);
  }

  // A button is tapped once it stands still: a panel's buttons slide into place as it opens.
  async tapButton(path) {
    let rect = (await this.state()).screen.buttons[path];
    for (let tries = 0; tries < 30; ++tries) {
      await sleep(120);
      const now = (await this.state()).screen.buttons[path];
      if (JSON.stringify(now) === JSON.stringify(rect)) break;
      rect = now;
    }
    await this.tapRect(rect, path);
  }

  async shot(name) {
    await sleep(400);  // let what the tap started settle
    const file = join(this.folder, `${String(++this.step).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
  }

  async back() {
    await this.page.goBack();
  }

  // What draws the game: 'webgl' or '2d', and whether the page could have had WebGL.
  drawing() {
    return this.page.evaluate(() => ({
      canvas: Module.canvas.getContext('2d') ? '2d' : 'webgl',
      webgl: !!document.createElement('canvas').getContext('webgl'),
    }));
  }

  // The colour the phone shows by the screen's bottom-right corner (a CSS pixel in from its edges,
  // which a pixel ratio such as 2.625 leaves half covered).
  async cornerColour() {
    const { width, height } = this.shape;
    const png = await this.page.screenshot({
      clip: { x: width - 2, y: height - 2, width: 1, height: 1 }, captureBeyondViewport: false });
    return this.page.evaluate(async (bytes) => {
      const picture = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      return Array.from(context.getImageData(picture.width >> 1, picture.height >> 1, 1, 1).data.slice(0, 3));
    }, Array.from(png));
  }
}

const hasPanel = (name) => (s) => s.panels.includes(name);
const lacksPanel = (name) => (s) => !s.panels.includes(name);

async function session(browser, renderer, shape, url, figures) {
  const phone = new Phone(browser, shape, url);
  await phone.open();
  const first = await phone.page.evaluate(() => performance.getEntriesByName('vorandel-first-frame')[0].startTime);
  const drawing = await phone.drawing();
  figures.push(`${shape.name}: first frame ${Math.round(first)} ms after navigation, drawn with ${drawing.canvas}`);
  if (renderer.webgl !== undefined && drawing.webgl !== renderer.webgl)
    throw new Failure(`${shape.name}: the browser ${drawing.webgl ? 'has' : 'has no'} WebGL`);
  if (drawing.webgl !== (drawing.canvas === 'webgl'))
    throw new Failure(`${shape.name}: the game draws with ${drawing.canvas} where WebGL is ${drawing.webgl ? '' : 'not '}there`);
  let s = await phone.waitFor('the main menu', hasPanel('Main_Menu'));
  // The game fills the canvas at the screen's pixels: laid out at that size, and drawn to its
  // far corner (the page behind it is the colour of the game's own background).
  const drawn = s.screen.size;
  const want = [Math.floor(shape.width * shape.deviceScaleFactor), Math.floor(shape.height * shape.deviceScaleFactor)];
  if (Math.abs(drawn[0] - want[0]) > 1 || Math.abs(drawn[1] - want[1]) > 1)
    throw new Failure(`${shape.name}: the game draws ${drawn} pixels, the screen has ${want}`);
  const behind = (colour) => Math.max(...colour.map((c, i) => Math.abs(c - [0x18, 0x20, 0x2c][i]))) < 8;
  const corner = await phone.cornerColour();
  if (behind(corner))
    throw new Failure(`${shape.name}: the menu does not reach the screen's bottom-right corner (${corner})`);
  await phone.shot('menu');

  // Sharing: the clipboard where the browser has no share sheet, and the notice says so. It is
  // also the first touch, which lets the page's sound start.
  await phone.tapButton('Canvas/Main_Menu/Share');
  await phone.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                         Module.SDL2.audioContext.state === 'running', { timeout: 10000 })
    .catch(() => { throw new Failure(`${shape.name}: the sound did not start at the first touch`); });
  s = await phone.waitFor('the copied notice', (st) => st.notice !== '');
  const copied = await phone.page.evaluate(() => navigator.clipboard.readText());
  if (!copied.includes('Vorandel')) throw new Failure(`${shape.name}: the clipboard holds '${copied}'`);
  await phone.shot('shared');

  // The settings panel: the sound off, then the back gesture closes the panel.
  await phone.waitFor('the notice to go', (st) => st.notice === '', 10);
  await phone.tapButton('Canvas/Main_Menu/Setting');
  await phone.waitFor('the settings panel', hasPanel('Setting_Panel'));
  await phone.tapButton('Canvas/Setting_Panel/Music');
  await phone.waitFor('the sound off', (st) => st.settings.Music === 0);
  await phone.shot('sound-off');
  await phone.back();
  await phone.waitFor('the back gesture to close the settings', lacksPanel('Setting_Panel'));
  await phone.shot('back-closed-settings');

  // A game against the computer: the ad card closes, the person throws, a computer plays.
  await phone.tapButton('Canvas/Main_Menu/Computer');
  await phone.waitFor('the computer set-up', hasPanel('Computer_Mode'));
  await phone.shot('computer-setup');
  await phone.tapButton('Canvas/Computer_Mode/Start');
  await phone.waitFor('the ad card', hasPanel('Interstitial'));
  await phone.shot('ad-card');
  await sleep(600);  // the card takes no taps for its first half second, as a player reads it
  await phone.tapButton('Ads/Interstitial/Close');
  s = await phone.waitFor('the board', (st) => st.panels.includes('Game_Play') && !st.panels.includes('Interstitial'));
  await phone.shot('game');
  const person = 0;
  s = await phone.waitFor("the person's turn", (st) => st.turn_index === person);
  await phone.tapRect(s.screen.seats[person].dice, "the person's dice");
  // Until the turn passes: a token offered to the person is tapped where it stands.
  const until = Date.now() + 30000;
  for (;;) {
    s = await phone.state();
    if (s.turn_index !== person) break;
    if (Date.now() > until) throw new Failure(`${shape.name}: the person's turn never ended`);
    const offered = s.screen.seats[person].tokens.find((r) => r);
    if (offered) await phone.tapRect(offered, 'an offered token');
    else if (s.dice_store.length === 0) await phone.tapRect(s.screen.seats[person].dice, "the person's dice");
    await sleep(600);
  }
  const computer = s.turn_index;
  await phone.shot('computer-turn');
  // The phone puts the page away (another app, the screen off) and brings it back: the game
  // goes on from where it was.
  const cdp = await phone.page.createCDPSession();
  const other = await phone.context.newPage();
  await other.bringToFront();
  if (await phone.page.evaluate(() => document.visibilityState) !== 'hidden')
    throw new Failure(`${shape.name}: the page did not go out of sight`);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(1500);
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await phone.page.bringToFront();
  await other.close();
  await phone.waitFor('the computer to play its turn', (st) => st.turn_index !== computer, 40);
  await phone.shot('computer-played');
  figures.push(`${shape.name}: the person threw; computer player ${computer} played its turn`);

  // A turned phone: the game follows the new shape.
  await phone.page.setViewport({ ...shape, width: shape.height, height: shape.width, isMobile: true, hasTouch: true });
  await phone.waitFor('the landscape shape', (st) => st.screen.size[0] > st.screen.size[1]);
  await phone.shot('landscape');
  await phone.page.setViewport({ ...shape, isMobile: true, hasTouch: true });
  await phone.waitFor('the portrait shape', (st) => st.screen.size[0] < st.screen.size[1]);

  // The settings outlive the page: after a reload the sound is still off.
  await phone.load(() => phone.page.reload({ waitUntil: 'load' }));
  s = await phone.waitFor('the main menu after a reload', hasPanel('Main_Menu'));
  if (s.settings.Music !== 0) throw new Failure(`${shape.name}: after a reload the sound is on again`);
  // The game left in play was kept in the browser too: the menu offers to continue it.
  if (!s.screen.buttons['Canvas/Main_Menu/Continue'])
    throw new Failure(`${shape.name}: after a reload the game in play cannot be continued`);
  await phone.shot('reloaded');

  // The second start needs no network.
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.setOfflineMode(true);
  const offline = await phone.load(() => phone.page.reload({ waitUntil: 'load' }));
  await phone.waitFor('the main menu offline', hasPanel('Main_Menu'));
  await phone.shot('offline');
  await phone.page.setOfflineMode(false);
  figures.push(`${shape.name}: offline start, first frame ${Math.round(offline)} ms`);

  // Where the browser has a share sheet, the text goes there and not to the clipboard.
  await phone.page.evaluateOnNewDocument(() => {
    window.sharedTexts = [];
    navigator.share = (data) => { window.sharedTexts.push(data.text); return Promise.resolve(); };
  });
  await phone.load(() => phone.page.reload({ waitUntil: 'load' }));
  await phone.waitFor('the main menu', hasPanel('Main_Menu'));
  await phone.page.evaluate(() => navigator.clipboard.writeText(''));
  await phone.tapButton('Canvas/Main_Menu/Share');
  await phone.page.waitForFunction(() => window.sharedTexts.length === 1, { timeout: 5000 })
    .catch(() => { throw new Failure(`${shape.name}: nothing reached the share sheet`); });
  const sheet = await phone.page.evaluate(() => window.sharedTexts[0]);
  if (!sheet.includes('Vorandel')) throw new Failure(`${shape.name}: the share sheet got '${sheet}'`);
  if ((await phone.state()).notice !== '') throw new Failure(`${shape.name}: a notice beside the share sheet`);

  await phone.context.close();
  return phone.problems;
}

// Two tabs of the page in one browser share its storage: coins earned in one and a setting
// changed in the other both stay, each tab sees what the other saved, and both survive a reload.
async function twoTabs(browser, shape, url, figures) {
  const first = new Phone(browser, { ...shape, name: `${shape.name}-two-tabs` }, url);
  await first.open();
  const second = new Phone(browser, first.shape, url);
  second.folder = first.folder;
  second.step = 50;  // its screenshots after the first tab's
  await second.open(first);
  const coinsAre = (n) => (st) => st.settings.coins === n;
  // Each tab in turn in front (a tab out of sight draws nothing), the first one last.
  const bothHave = async (what, test) => {
    for (const tab of [second, first]) {
      await tab.page.bringToFront();
      await tab.waitFor(`${what} in each tab`, test);
    }
  };

  // The first tab earns a video's coins while the second one is open on the menu.
  await first.page.bringToFront();
  await first.waitFor('the main menu', hasPanel('Main_Menu'));
  await first.tapButton('Canvas/Main_Menu/Watch_Video');
  await first.waitFor('the video', hasPanel('Video'));
  await first.waitFor("the video's coins", coinsAre(250), 20);
  await first.shot('first-tab-earned');
  // The second one changes the game speed: the coins stay, and each tab sees the other's change.
  await second.page.bringToFront();
  await second.waitFor('the coins earned in the first tab', coinsAre(250));
  await second.tapButton('Canvas/Main_Menu/Setting');
  await second.waitFor('the settings panel', hasPanel('Setting_Panel'));
  await second.tapButton('Canvas/Setting_Panel/Speed/Fast');
  await second.waitFor('the fast pace', (st) => st.settings.Pace === 2);
  await second.shot('second-tab-fast');
  await second.back();
  await second.waitFor('the menu again', lacksPanel('Setting_Panel'));
  await bothHave('250 coins and the fast pace', (st) => st.settings.coins === 250 && st.settings.Pace === 2);
  // Coins earned in both tabs add up.
  await first.tapButton('Canvas/Main_Menu/Watch_Video');
  await first.waitFor("the second video's coins", coinsAre(500), 20);
  await second.page.bringToFront();
  await second.waitFor('the coins earned in the first tab', coinsAre(500));
  await second.tapButton('Canvas/Main_Menu/Watch_Video');
  await second.waitFor("the third video's coins", coinsAre(750), 20);
  await second.shot('second-tab-earned');
  await bothHave('750 coins', coinsAre(750));
  await first.shot('first-tab-sees-all');
  // All of it is in the browser's storage: a reload finds it.
  for (const tab of [second, first]) {
    await tab.page.bringToFront();
    await tab.load(() => tab.page.reload({ waitUntil: 'load' }));
    const s = await tab.waitFor('the main menu after a reload', hasPanel('Main_Menu'));
    if (s.settings.coins !== 750 || s.settings.Pace !== 2)
      throw new Failure(`${first.shape.name}: after a reload ${s.settings.coins} coins at pace ${s.settings.Pace}`);
  }
  await first.shot('reloaded');
  figures.push(`${first.shape.name}: coins earned in both tabs and a setting changed in one, all kept`);
  await first.context.close();
  return [...first.problems, ...second.problems];
}

// Each renderer in a browser of its own, each phone in a fresh profile of it; the screenshots in
// SHOTS_FOLDER/RENDERER/PHONE.
async function underRenderer(renderer, url, figures) {
  const profile = mkdtempSync(join(tmpdir(), 'vorandel-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', ...renderer.flags];
  // Chromium refuses to start as root with its sandbox; players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
  let failed = false;
  try {
    for (const phone of phones) {
      const shape = { ...phone, name: `${renderer.name}/${phone.name}` };
      try {
        const problems = await session(browser, renderer, shape, url, figures);
        for (const p of problems) console.log(`FAIL ${shape.name}: ${p}`);
        failed ||= problems.length > 0;
        if (problems.length === 0) console.log(`ok ${shape.name}`);
      } catch (e) {
        failed = true;
        console.log(`FAIL ${e instanceof Failure ? e.message : e.stack}`);
      }
    }
    // Two tabs share one browser's storage; once is enough, with WebGL.
    if (renderer.name === 'webgl') {
      try {
        const problems = await twoTabs(browser, { ...phones[0], name: `${renderer.name}/${phones[0].name}` }, url, figures);
        for (const p of problems) console.log(`FAIL two tabs: ${p}`);
        failed ||= problems.length > 0;
        if (problems.length === 0) console.log('ok two tabs');
      } catch (e) {
        failed = true;
        console.log(`FAIL ${e instanceof Failure ? e.message : e.stack}`);
      }
    }
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return failed;
}

const server = await serve();
const figures = [];
let failed = false;
try {
  for (const renderer of renderers) failed = (await underRenderer(renderer, server.url, figures)) || failed;
} finally {
  server.stop();
}
for (const f of figures) console.log(f);
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
