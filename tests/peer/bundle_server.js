// A bundle host that goes wrong in a new way with each request, until it serves the file named by --file in slow
// steps. It prints the host that each request was addressed to.
'use strict';

const fs = require('fs');
const { option, serve } = require('./serve');

const bundle = fs.readFileSync(option('file'));
const whole = { 'content-length': bundle.length };

function trickle(response, sent = 0) {
  const next = sent + Math.ceil(bundle.length / 4);
  if (next >= bundle.length) return response.end(bundle.subarray(sent));
  response.write(bundle.subarray(sent, next));
  setTimeout(() => trickle(response, next), 120);
}

const mishaps = [
  (response) => response.writeHead(503).end(),
  // Still a readable zip file, so only the CRC can tell.
  (response) => response.end(Buffer.concat([bundle, Buffer.from(' ')])),
  (response) => response.writeHead(200, whole).write(bundle.subarray(0, 10), () => response.destroy()),
];

serve((request, response) => {
  console.log(request.headers.host.split(':')[0]);
  if (mishaps.length > 0) mishaps.shift()(response);
  else trickle(response.writeHead(200, whole));
});
