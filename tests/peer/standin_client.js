// Logs in to a game server with the real socket.io client, joins a table, and prints the deal.
// Arguments: the HTTP address and the socket address. It builds and signs its packets with its own code.
'use strict';

const crypto = require('crypto');
const { digest, pack, sign, unpack } = require('./wire');

const [httpUrl, socketUrl] = process.argv.slice(2);
const responseIn = (text) => unpack(unpack(text).responseMessageData);

function request(key, _class, fields) {
  const requestID = crypto.randomUUID();
  const requestMessageData = pack({ _class, requestID, ...fields });
  return pack({ requestID, requestMessageData, requestSignature: sign(key, requestMessageData) });
}

const login = (key) => request(key, 'com.qrv.game.model.request.RequestLogin', {
  requestLoginPlatform: 'GUEST',
  requestLoginUserID: 'node',
  requestLoginAccessToken: digest('sha1', 'node'),
});

async function main() {
  console.log(`heartbeat ${(await fetch(`${httpUrl}/heartbeat`)).status}`);
  const answer = await fetch(`${httpUrl}/requestLogin`, { method: 'POST', body: login('/requestLogin') });
  const reply = responseIn(await answer.text());
  const playerID = unpack(reply.responsePlayerData)._id;
  console.log(`http login ${reply.responseStatus}`);

  const socket = require('socket.io-client')(socketUrl, { transports: ['websocket'], reconnection: false });
  const next = (event) => new Promise((resolve) => socket.once(event, resolve));
  await next('connect');
  socket.emit('requestLogin', login(socket.io.engine.id));
  console.log(`socket login ${responseIn(await next('responseLogin')).responseStatus}`);

  const ask = async (name, fields) => {
    socket.emit('requestMessage', request(socket.io.engine.id, `com.qrv.mahjong.game.model.request.${name}`, fields));
    return responseIn(await next('responseMessage'));
  };
  const match = (await ask('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1 })).responseMatch;
  const own = match.matchPlayers[match.matchPlayerSeats[playerID]];
  console.log(`dealt ${own.matchPlayerInhand.length - (own.matchPlayerWind === 'EAST')}`);
  socket.close();
}

main();
