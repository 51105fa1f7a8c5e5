// A real socket.io server, and an HTTP one on the same port, in front of a game server: --http URL --socket URL.
// --library socket.io|socket.io-v4 and --allow-eio3 choose the server, with its default options otherwise, and
// --client socket.io-client|socket.io-client-v4 the client that it speaks to the game server with. It serves the
// root namespace and "/tables". With --forge-login it signs the socket login that it passes on with a wrong key. It
// passes a request on only after checking its signature with its own code. With --flood N it follows each join-table
// reply with N copies of it, as a hostile server might. It prints a line for each namespace joined, each request,
// whatever it rejects, and the end of a match.
'use strict';
const { option, serve } = require('./serve');

const connect = require(option('client', 'socket.io-client'));
const { pack, sign, unpack } = require('./wire');

const nameOf = (message) => message._class.split('.').pop();
const responseIn = (text) => unpack(unpack(text).responseMessageData);

// The key of an HTTP message. A relay that has just started learns it from the socket's login.
let playerID = '';

// The packet, or null when it is not signed with the key.
function verified(text, key, source) {
  const packet = unpack(text);
  const genuine = packet.requestSignature === sign(key, packet.requestMessageData);
  console.log(`${genuine ? source : 'rejected'} ${nameOf(unpack(packet.requestMessageData))}`);
  return genuine ? packet : null;
}

function watch(text) {
  const response = responseIn(text);
  if (response.responsePlayerData) playerID = unpack(response.responsePlayerData)._id;
  if (nameOf(response) === 'ResponseUnauthorized') console.log('rejected by the server');
  if (nameOf(response) === 'ResponseMatchEnd') console.log(`ended with ${response.responsePlayer.playerChips} chips`);
  return text;
}

// In batches, so that the relay goes on serving meanwhile.
function flood(client, text, copies) {
  if (copies <= 0 || client.disconnected) return;
  const batch = Math.min(copies, 500);
  for (let i = 0; i < batch; ++i) client.emit('responseMessage', text);
  setImmediate(() => flood(client, text, copies - batch));
}

const server = serve(async (request, response) => {
  const chunks = [];
  for await (const chunk of request) chunks.push(chunk);
  const body = Buffer.concat(chunks).toString();
  const key = request.url === '/requestMessage' ? playerID : request.url;
  if (!verified(body, key, 'http')) return response.writeHead(403).end();
  const answer = await fetch(option('http') + request.url, { method: 'POST', body });
  response.writeHead(answer.status).end(watch(await answer.text()));
});

const io = require(option('library', 'socket.io'))(server, { allowEIO3: process.argv.includes('--allow-eio3') });
const relay = (client) => {
  const token = client.handshake.query.token;
  console.log(`joined ${client.nsp.name}${token ? ` with ${token}` : ''}`);
  const upstream = connect(option('socket'), { transports: ['websocket'], reconnection: false, forceNew: true });
  const connected = new Promise((resolve) => upstream.once('connect', resolve));

  for (const event of ['requestServerStatus', 'requestLogin', 'requestMessage']) {
    client.on(event, async (text) => {
      const packet = verified(text, client.conn.id, 'socket');
      if (!packet) return;
      await connected;
      // The key is the id of the Engine.IO connection, and the connection to the server has another.
      const forged = event === 'requestLogin' && process.argv.includes('--forge-login');
      const requestSignature = sign(upstream.io.engine.id + (forged ? 'x' : ''), packet.requestMessageData);
      upstream.emit(event, pack({ ...packet, requestSignature }));
    });
  }
  for (const event of ['responseLogin', 'responseMessage']) upstream.on(event, (text) => client.emit(event, watch(text)));
  upstream.on('responseMessage', (text) => {
    if (nameOf(responseIn(text)) === 'ResponseJoinTable') flood(client, text, Number(option('flood', 0)));
  });

  client.on('disconnect', () => upstream.close());
  upstream.on('disconnect', () => client.conn.close());
};
io.of('/').on('connection', relay);
io.of('/tables').on('connection', relay);
