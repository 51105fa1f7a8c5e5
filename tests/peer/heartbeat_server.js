// A game server as far as a heartbeat probe can tell: "[--status N] [--delay MILLISECONDS]".
'use strict';

const { option, serve } = require('./serve');

serve((request, response) => {
  const isProbe = request.method === 'HEAD' && request.url === '/heartbeat';
  const status = isProbe ? Number(option('status', 200)) : 404;
  setTimeout(() => response.writeHead(status).end(), Number(option('delay', 0)));
});
