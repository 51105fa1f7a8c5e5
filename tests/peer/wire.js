// The compressed text form and the signature, with Node's own zlib and crypto.
'use strict';

const crypto = require('crypto');
const zlib = require('zlib');

const unpack = (data) => JSON.parse(zlib.inflateSync(Buffer.from(JSON.parse(data), 'base64')).toString('utf8'));
const packJson = (json) => JSON.stringify(zlib.deflateSync(Buffer.from(json, 'utf8')).toString('base64'));
const pack = (value) => packJson(JSON.stringify(value));
const digest = (algorithm, text) => crypto.createHash(algorithm).update(text, 'utf8').digest('hex');
const sign = (key, messageData) => digest('sha1', key + messageData + digest('md5', key + messageData));

module.exports = { digest, pack, packJson, sign, unpack };
