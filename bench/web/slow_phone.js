// A phone on a slow network, as Lighthouse's mobile profile plays one: the DevTools protocol
// throttles the page's network to slow 4G (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip)
// and its processor to a quarter of this machine's.
'use strict';

const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;

// Throttles `page` before it navigates: { network, cpu } say which.
async function throttle(context, page, { network = true, cpu = true } = {}) {
  const cdp = await context.newCDPSession(page);
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  }
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  return cdp;
}

// Records every task of the page's main thread longer than 50 ms (the Long Tasks API), from its
// first script on, as window.longTasks.
function recordLongTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

module.exports = { CPU_SLOWDOWN, SLOW_4G, recordLongTasks, throttle };
