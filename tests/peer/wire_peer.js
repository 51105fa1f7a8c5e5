// Plays the server's side of the wire format with Node's own zlib, crypto and JSON: node wire_peer.js KEY OFFSET
// It reads a request packet, writes a response packet, and then reads that response as the client re-encodes it.
// Whatever it does not agree with ends it with a failed assertion.
'use strict';

const assert = require('assert').strict;
const crypto = require('crypto');
const readline = require('readline');
const zlib = require('zlib');

const [key, offset] = process.argv.slice(2);
const NOW = Date.UTC(2025, 5, 7, 7, 30, 0, 123);
const NAME = '麻将 "發" \\ 🀄\n';

const inflate = (data) => zlib.inflateSync(Buffer.from(JSON.parse(data), 'base64')).toString('utf8');
const deflate = (json) => JSON.stringify(zlib.deflateSync(Buffer.from(json, 'utf8')).toString('base64'));
const digest = (algorithm, text) => crypto.createHash(algorithm).update(text, 'utf8').digest('hex');

function assertNow(date) {
  assert.deepEqual(Object.keys(date), ['$date']);
  assert.match(date.$date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4}$/);
  assert.equal(date.$date.slice(-5), offset);
  assert.equal(Date.parse(date.$date), NOW);
}

function readRequest(data) {
  assert.equal(Buffer.from(JSON.parse(data), 'base64').toString('hex', 0, 2), '789c');
  const { requestMessageData, requestAuthData, ...packet } = JSON.parse(inflate(data));
  const json = inflate(requestMessageData);
  const { requestScheduledTime, requestID, ...request } = JSON.parse(json);

  const signed = key + requestMessageData;
  const requestSignature = digest('sha1', signed + digest('md5', signed));
  assert.deepEqual(packet, { requestID, requestSignature, requestSessionID: null });
  assert.match(requestID, /^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$/);
  assertNow(requestScheduledTime);
  assert.ok(json.startsWith('{"_class":'));
  assert.ok(json.includes('"requestBaseBet":9007199254740993'));
  assert.deepEqual(request, {
    _class: 'com.qrv.mahjong.game.model.request.RequestCreatePrivateRoom',
    requestSchedule: false,
    requestScheduledDelay: 0,
    requestLobbyNum: 2,
    requestRounds: 8,
    requestTileSwaps: 3,
    requestCountdownTime: 15000,
    requestBaseBet: 2 ** 53,
  });

  const login = JSON.parse(inflate(requestAuthData));
  assert.equal(login._class, 'com.qrv.game.model.request.RequestLogin');
  assert.equal(login.requestLoginUserID, NAME);
  assert.equal(login.requestLoginData, null);
  return requestID;
}

// By hand, since JavaScript would sort the seats and round the chips.
function writeResponse(requestID) {
  const json = `{"responseMatch": {
      "matchPlayers": {
        "2": {"matchPlayerName": ${JSON.stringify(NAME)}, "matchPlayerChips": 9223372036854775807},
        "0": {"matchPlayerName": "\\u9ebb\\ud83c\\udc04", "matchPlayerChips": -9007199254740993},
        "1": null},
      "matchCreatedDate": {"$date": "2025-06-07T15:30:00.123+0800"},
      "matchUpdatedDate": {"$date": "2025-06-07T02:00:00.123-05:30"},
      "matchEndDate": null, "fromANewerServer": [{}]},
    "responseTable": null, "responseStatus": null, "requestID": "${requestID}",
    "responseServerTime": {"$date": "${new Date(NOW).toISOString()}"},
    "_class": "com.qrv.mahjong.game.model.response.ResponseMatchState"}`;
  console.log(deflate(JSON.stringify({ responseMessageData: deflate(json) })));
}

function readEcho(data) {
  const json = inflate(JSON.parse(inflate(data)).responseMessageData);
  const { responseMatch: match, responseTable, responseStatus, responseServerTime } = JSON.parse(json);
  assert.ok(json.startsWith('{"_class":"com.qrv.mahjong.game.model.response.ResponseMatchState",'));
  assert.match(json, /"matchPlayers":\{"2":\{.*:9223372036854775807,.*"0":\{.*:-9007199254740993,.*"1":null\}/);
  assert.equal(match.matchPlayers[2].matchPlayerName, NAME);
  assert.deepEqual([responseTable, responseStatus, match.matchEndDate], [null, null, null]);
  [responseServerTime, match.matchCreatedDate, match.matchUpdatedDate].forEach(assertNow);
  console.log('agreed');
}

const steps = [(line) => writeResponse(readRequest(line)), readEcho];
readline.createInterface({ input: process.stdin }).on('line', (line) => steps.shift()(line));
