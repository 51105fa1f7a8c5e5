// What the serving peers share: the command line "[--port N] [--cert FILE --key FILE]" and the ready line.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');

function option(name, fallback) {
  const index = process.argv.indexOf(`--${name}`);
  return index < 0 ? fallback : process.argv[index + 1];
}

// Listens on the loopback interface, with TLS when a certificate is given, and returns the server.
function serve(onRequest) {
  const server = option('cert')
    ? https.createServer({ cert: fs.readFileSync(option('cert')), key: fs.readFileSync(option('key')) }, onRequest)
    : http.createServer(onRequest);
  server.listen(Number(option('port', 0)), '127.0.0.1', () => console.log(`ready ${server.address().port}`));
  return server;
}

module.exports = { option, serve };
