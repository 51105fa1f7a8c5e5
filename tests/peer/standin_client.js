// Logs in to a game server with a real socket.io client, joins a table, and prints the deal.
// Arguments: the HTTP address, the socket address, and the client library: socket.io-client (2) or
// socket.io-client-v4. With --forge it signs the socket login with a wrong key instead, and stops at its answer.
// It builds and signs its packets with its own code.
'use strict';

const crypto = require('crypto');
const http = require('http');
const { digest, pack, sign, unpack } = require('./wire');

const [httpUrl, socketUrl, library = 'socket.io-client'] = process.argv.slice(2);
const forge = process.argv.includes('--forge');
const responseIn = (text) => unpack(unpack(text).responseMessageData);

function request(key, _class, fields) {
  const requestID = crypto.randomUUID();
  const requestMessageData = pack({ _class, requestID, ...fields });
  return pack({ requestID, requestMessageData, requestSignature: sign(key, requestMessageData) });
}

// A guest of its own for each library, so that one server can take them all.
const guest = `node ${library}`;
const login = (key) => request(key, 'com.qrv.game.model.request.RequestLogin', {
  requestLoginPlatform: 'GUEST',
  requestLoginUserID: guest,
  requestLoginAccessToken: digest('sha1', guest),
});

// The status with which the server answers an upgrade of that Engine.IO version.
function upgradeStatus(version) {
  const options = {
    headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
      'Sec-WebSocket-Key': crypto.randomBytes(16).toString('base64') },
  };
  return new Promise((resolve) => {
    const probe = http.get(`${socketUrl}/socket.io/?EIO=${version}&transport=websocket`, options);
    probe.on('upgrade', (response, socket) => { socket.destroy(); resolve(response.statusCode); });
    probe.on('response', (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; }).on('end', () => resolve(`${response.statusCode} ${body}`));
    });
  });
}

async function main() {
  const connect = require(library);
  const options = { transports: ['websocket'], reconnection: false, forceNew: true };
  console.log(`heartbeat ${(await fetch(`${httpUrl}/heartbeat`)).status}`);
  console.log(`upgrades ${await upgradeStatus(3)}, ${await upgradeStatus(4)}, ${await upgradeStatus(5)}`);
  const answer = await fetch(`${httpUrl}/requestLogin`, { method: 'POST', body: login('/requestLogin') });
  const reply = responseIn(await answer.text());
  const playerID = unpack(reply.responsePlayerData)._id;
  console.log(`http login ${reply.responseStatus}`);

  const elsewhere = connect(`${socketUrl}/tables`, options);
  console.log(`namespace ${await new Promise((resolve) => {
    elsewhere.on('connect', () => resolve('accepted'));
    elsewhere.on('connect_error', (error) => resolve(error.message));
    elsewhere.on('error', (error) => resolve(error));
  })}`);
  elsewhere.close();

  const socket = connect(socketUrl, options);
  const next = (event) => new Promise((resolve) => socket.once(event, resolve));
  await next('connect');
  // The key is the Engine.IO connection's id, which in socket.io 3 and later is not the namespace's.
  const key = socket.io.engine.id;
  console.log(`connection ${key}`);
  socket.emit('requestLogin', login(forge ? `${key}x` : key));
  const loginReply = responseIn(await next('responseLogin'));
  console.log(`socket login ${loginReply.responseStatus}`);
  if (forge) return socket.close();

  const ask = async (name, fields) => {
    socket.emit('requestMessage', request(key, `com.qrv.mahjong.game.model.request.${name}`, fields));
    return responseIn(await next('responseMessage'));
  };
  const match = (await ask('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1 })).responseMatch;
  const own = match.matchPlayers[match.matchPlayerSeats[playerID]];
  console.log(`dealt ${own.matchPlayerInhand.length - (own.matchPlayerWind === 'EAST')}`);
  socket.close();
}

main();
