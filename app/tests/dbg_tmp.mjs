import { startSession } from '/work/wt/web-devices/platform/web/tests/browser.mjs';
import { execSync } from 'node:child_process';
const session = await startSession();
const page = await session.open('/faultform.html', { ready: '[data-ready]' });
try { execSync("for p in $(pgrep -f MiniBrowser); do tr '\\0' ' ' < /proc/$p/cmdline; echo; tr '\\0' '\\n' < /proc/$p/environ | grep -i 'webkit\\|inspector\\|automation'; done") } catch (e) { console.log(e.stdout.toString()) }
await session.close();
