// A real socket.io server for the socket client's tests. It prints each connection and its end.
// Options beside those of serve.js: --ping-interval MS, --ping-timeout MS, --refuse REASON.
'use strict';

const { option, serve } = require('./serve');

const io = require('socket.io')(serve(), {
  transports: ['websocket'],
  serveClient: false,
  pingInterval: Number(option('ping-interval', 25000)),
  pingTimeout: Number(option('ping-timeout', 60000)),
  maxHttpBufferSize: 1e7,
});

if (option('refuse')) io.use((socket, next) => next(new Error(option('refuse'))));

io.on('connection', (socket) => {
  console.log(`connected ${socket.id}`);
  socket.on('echo', (text) => socket.emit('echoed', text));
  socket.on('measure', (text) => socket.emit('measured', `${[...text].length} 个字`));
  socket.on('flood', (size) => socket.emit('flooded', 'x'.repeat(Number(size))));
  socket.on('kick', () => socket.disconnect());
  socket.on('disconnect', (reason) => console.log(`disconnected ${reason}`));
});
