// A game server for the hub's and the session's tests, with HTTP and socket.io on one port: --config JSON.
// It checks type tags, signatures and logins with its own code, and takes the orders at the end from its input.
'use strict';

const assert = require('assert').strict;
const readline = require('readline');
const { option, serve } = require('./serve');
const { digest, pack, packJson, sign, unpack } = require('./wire');

const GAME = 'com.qrv.game.model';
const MAHJONG = 'com.qrv.mahjong.game.model';
const STATUS = `${GAME}.request.RequestServerStatus`;
const LOGIN = `${GAME}.request.RequestLogin`;
const PLAYER_DATA = `${MAHJONG}.request.RequestPlayerGameData`;
const MATCH_STATE = `${MAHJONG}.request.RequestMatchState`;
// What the hub asks for by itself after each login, in no fixed order.
const UNPROMPTED = [`${MAHJONG}.request.RequestLeaderboard`, `${MAHJONG}.request.RequestGetPrivateRooms`];

const now = () => ({ $date: new Date().toISOString() });

const player = {
  _id: 'peer-player', playerName: '麻将 Mei', playerRank: 101, playerLastLoginDate: now(), playerLastStaminaRegen: now(),
};
let journal = [];
let guest = null;
let mood = 'well';

function open(text, key, allowedTags, source) {
  const packet = unpack(text);
  assert.equal(packet.requestSignature, sign(key, packet.requestMessageData), 'signature');
  const request = unpack(packet.requestMessageData);
  assert.equal(packet.requestID, request.requestID, 'request id');
  assert.ok(allowedTags.includes(request._class), `tag ${request._class}`);
  if (!UNPROMPTED.includes(request._class)) journal.push(`${source} ${request._class.split('.').pop()}`);
  return { request, authData: packet.requestAuthData };
}

function respond(request, _class, fields = {}, responseStatus = 'SUCCESS') {
  const message = { _class, requestID: request.requestID, responseStatus, responseServerTime: now(), ...fields };
  return pack({ responseMessageData: pack(message) });
}

function guestOf(login) {
  assert.equal(login._class, LOGIN, 'login tag');
  assert.equal(login.requestLoginPlatform, 'GUEST', 'platform');
  assert.equal(login.requestLoginAccessToken, digest('sha1', login.requestLoginUserID), 'access token');
  return login.requestLoginUserID;
}

const status = (request) => respond(request, `${GAME}.response.ResponseServerStatus`, { responseConfigServerStatus: {} });

function logIn(request) {
  guest = guestOf(request);
  const data = { responsePlayerData: pack(player), responseGameConfigData: packJson(option('config')) };
  return respond(request, `${GAME}.response.ResponseLogin`, data);
}

function answerLobby({ request, authData }) {
  const reply = request._class.replace('request.Request', 'response.Response');
  const sender = guestOf(unpack(authData));
  if (request._class !== PLAYER_DATA) return respond(request, reply);
  if (sender !== guest) return respond(request, `${GAME}.response.ResponseUnauthorized`, {}, 'ERR_UNAUTHORIZED');
  if (mood === 'maintain') return respond(request, reply, {}, 'ERR_SERVER_MAINTENANCE');
  return respond(request, reply, { responsePlayer: player });
}

// What fails a check goes into the journal, where the test does not expect it.
function checked(step) {
  try {
    return step();
  } catch (error) {
    journal.push(`rejected: ${error.message.split('\n')[0]}`);
    return null;
  }
}

const routes = {
  '/requestServerStatus': (body, path) => status(open(body, path, [STATUS], 'http').request),
  '/requestLogin': (body, path) => logIn(open(body, path, [LOGIN], 'http').request),
  '/requestMessage': (body) => answerLobby(open(body, player._id, [PLAYER_DATA, ...UNPROMPTED], 'http')),
};

const server = serve((request, response) => {
  let body = '';
  request.on('data', (chunk) => { body += chunk; }).on('end', () => {
    const reply = checked(() => {
      assert.deepEqual([request.method, request.headers['content-type']], ['POST', 'text/plain'], 'method or type');
      return routes[request.url](body, request.url);
    });
    response.statusCode = reply && mood !== 'fail' ? 200 : 500;
    response.end(reply);
  });
});

const io = require('socket.io')(server, { transports: ['websocket'], serveClient: false });
let connections = 0;
let newest = null;

io.on('connection', (socket) => {
  const source = `socket ${++connections}`;
  const on = (name, tag, handle) =>
    socket.on(name, (text) => checked(() => handle(open(text, socket.conn.id, [tag], source).request)));
  newest = socket;
  on('requestServerStatus', STATUS, (request) => socket.emit('responseMessage', status(request)));
  on('requestLogin', LOGIN, (request) => socket.emit('responseLogin', logIn(request)));
  // The match id is the delay of the reply, in milliseconds.
  on('requestMessage', MATCH_STATE, (request) => setTimeout(
    () => socket.emit('responseMessage', respond(request, `${MAHJONG}.response.ResponseMatchState`)),
    Number(request.requestMatchID)));
});

const orders = {
  report: () => { console.log([...journal, 'end'].join('\n')); journal = []; },
  forget: () => { guest = null; },
  fail: () => { mood = 'fail'; },
  maintain: () => { mood = 'maintain'; },
  push: () => newest.emit('responseMessage', respond({}, `${MAHJONG}.response.ResponseMatchAction`)),
  drop: () => newest.conn.close(),
};
readline.createInterface({ input: process.stdin }).on('line', (order) => orders[order]());
