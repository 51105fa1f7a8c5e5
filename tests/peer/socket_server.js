// A real socket.io server for the socket client's tests. It prints each connection and its end.
// Options beside those of serve.js: --library socket.io|socket.io-v4, --allow-eio3, --ping-interval MS,
// --ping-timeout MS, --max-payload BYTES, --polling-only, --forbid (every upgrade), --refuse REASON (every connection). It serves the root namespace and "/tables".
'use strict';

const { option, serve } = require('./serve');

const io = require(option('library', 'socket.io'))(serve(), {
  transports: [process.argv.includes('--polling-only') ? 'polling' : 'websocket'],
  serveClient: false,
  allowEIO3: process.argv.includes('--allow-eio3'),
  pingInterval: Number(option('ping-interval', 25000)),
  pingTimeout: Number(option('ping-timeout', 60000)),
  maxHttpBufferSize: Number(option('max-payload', 1e7)),
  allowRequest: (request, decide) => decide(process.argv.includes('--forbid') ? 'Forbidden' : null,
    !process.argv.includes('--forbid')),
});

for (const nsp of [io.of('/'), io.of('/tables')]) {
  if (option('refuse')) nsp.use((socket, next) => next(new Error(option('refuse'))));

  nsp.on('connection', (socket) => {
    // The id that signs a request is the connection's, which in socket.io 3 and later is not the namespace's.
    const token = socket.handshake.query.token;
    console.log(`connected ${socket.conn.id}${nsp.name === '/' ? '' : ` to ${nsp.name}`}${token ? ` with ${token}` : ''}`);
    socket.on('echo', (text) => socket.emit('echoed', text));
    socket.on('measure', (text) => socket.emit('measured', `${[...text].length} 个字`));
    socket.on('flood', (size) => socket.emit('flooded', 'x'.repeat(Number(size))));
    socket.on('odd', () => {
      socket.emit('picture', Buffer.from('1 looks like a goodbye'));
      socket.emit('object', { a: 1 });
      socket.emit('asking', 'answer me', (...answer) => console.log(`acknowledged ${answer.length}`));
    });
    socket.on('kick', () => socket.disconnect());
    socket.on('disconnect', (reason) => console.log(`disconnected ${reason}`));
  });
}
