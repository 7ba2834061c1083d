// A proxy in front of the page's server that makes it a phone's mobile network: each request waits
// a round trip before it goes on, and every response body shares one downlink of a fixed rate.
// Throttling here, not in the browser, reaches every download, the service worker's as well.
import http from 'node:http';

export const MOBILE = { roundTripMs: 150, downlinkBitsPerSecond: 1.6e6 };

export function throttlingProxy(target, network = MOBILE) {
  const upstream = new URL(target);
  const bytesPerMs = network.downlinkBitsPerSecond / 8 / 1000;
  let linkFreeAt = 0;  // when the downlink has sent everything queued so far
  let sent = 0;
  const server = http.createServer((request, response) => {
    setTimeout(() => {
      const forward = http.request({
        host: upstream.hostname, port: upstream.port, path: request.url, method: request.method,
        headers: { ...request.headers, host: upstream.host },
      }, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        let last = Promise.resolve();
        answer.on('data', (chunk) => {
          // Pieces of 16 KB, each sent once the link has had the time to carry it.
          for (let at = 0; at < chunk.length; at += 16384) {
            const piece = chunk.subarray(at, at + 16384);
            linkFreeAt = Math.max(performance.now(), linkFreeAt) + piece.length / bytesPerMs;
            const due = linkFreeAt;
            sent += piece.length;
            last = last.then(() => new Promise((resolve) => setTimeout(() => {
              response.write(piece);
              resolve();
            }, Math.max(0, due - performance.now()))));
          }
        });
        answer.on('end', () => last.then(() => response.end()));
      });
      forward.on('error', () => response.destroy());
      request.pipe(forward);
    }, network.roundTripMs);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      bytesSent: () => sent,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}
