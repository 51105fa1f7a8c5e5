// Logs in to a game server with the real socket.io client, joins a table, and prints the deal.
// Arguments: the HTTP address and the socket address. It builds and signs its packets with its own code.
'use strict';

const crypto = require('crypto');
const zlib = require('zlib');

const [httpUrl, socketUrl] = process.argv.slice(2);
const digest = (algorithm, text) => crypto.createHash(algorithm).update(text).digest('hex');
const compress = (value) => JSON.stringify(zlib.deflateSync(JSON.stringify(value)).toString('base64'));
const inflate = (text) => JSON.parse(zlib.inflateSync(Buffer.from(JSON.parse(text), 'base64')));
const unpack = (text) => inflate(inflate(text).responseMessageData);

function pack(key, _class, fields) {
  const requestID = crypto.randomUUID();
  const requestMessageData = compress({ _class, requestID, ...fields });
  const signed = key + requestMessageData;
  return compress({ requestID, requestMessageData, requestSignature: digest('sha1', signed + digest('md5', signed)) });
}

const login = (key) => pack(key, 'com.qrv.game.model.request.RequestLogin', {
  requestLoginPlatform: 'GUEST',
  requestLoginUserID: 'node',
  requestLoginAccessToken: digest('sha1', 'node'),
});

async function main() {
  console.log(`heartbeat ${(await fetch(`${httpUrl}/heartbeat`)).status}`);
  const answer = await fetch(`${httpUrl}/requestLogin`, { method: 'POST', body: login('/requestLogin') });
  const reply = unpack(await answer.text());
  const playerID = inflate(reply.responsePlayerData)._id;
  console.log(`http login ${reply.responseStatus}`);

  const socket = require('socket.io-client')(socketUrl, { transports: ['websocket'], reconnection: false });
  const next = (event) => new Promise((resolve) => socket.once(event, resolve));
  await next('connect');
  socket.emit('requestLogin', login(socket.io.engine.id));
  console.log(`socket login ${unpack(await next('responseLogin')).responseStatus}`);

  const ask = async (name, fields) => {
    socket.emit('requestMessage', pack(socket.io.engine.id, `com.qrv.mahjong.game.model.request.${name}`, fields));
    return unpack(await next('responseMessage'));
  };
  const match = (await ask('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1 })).responseMatch;
  const own = match.matchPlayers[match.matchPlayerSeats[playerID]];
  console.log(`dealt ${own.matchPlayerInhand.length - (own.matchPlayerWind === 'EAST')}`);
  socket.close();
}

main();
