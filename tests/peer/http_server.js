// A real HTTP server for the HTTP client's tests; the first step of the path picks the behaviour.
'use strict';

const crypto = require('crypto');
const { serve } = require('./serve');

const held = [];

const routes = {
  // The request as it arrived: its first line, its headers, an empty line and its body.
  echo({ request, response, body }) {
    const headers = Object.keys(request.headers).filter((name) => name !== 'host').sort();
    const lines = headers.map((name) => `${name}: ${request.headers[name]}\n`);
    response.end(`${request.method} ${request.url}\n${lines.join('')}\n${body}`);
  },
  // Checks a Signature Version 4 against the secret "top/secret", and answers with what it covers.
  signed({ request, response, body }) {
    const hash = (data) => crypto.createHash('sha256').update(data).digest('hex');
    const hmac = (key, data) => crypto.createHmac('sha256', key).update(data).digest();
    const [, id, scope, names, signature] =
      /Credential=(\w+)\/(\S+), SignedHeaders=(\S+), Signature=(\w+)/.exec(request.headers.authorization);
    const headers = names.split(';').map((name) => `${name}:${request.headers[name]}\n`).join('');
    const canonical = [request.method, request.url, '', headers, names, hash(body)].join('\n');
    const text = ['AWS4-HMAC-SHA256', request.headers['x-amz-date'], scope, hash(canonical)].join('\n');
    const valid = hmac(scope.split('/').reduce(hmac, 'AWS4top/secret'), text).toString('hex') === signature;
    response.writeHead(valid ? 200 : 403).end(`${id} ${scope} ${names}`);
  },
  form({ response, body }) {
    response.end(JSON.stringify([...new URLSearchParams(body.toString())]));
  },
  status({ response, argument }) {
    response.writeHead(Number(argument)).end(`status ${argument}`);
  },
  redirect({ response, argument }) {
    response.writeHead(302, { location: decodeURIComponent(argument) }).end('moved');
  },
  // Keeps the method and the body.
  relocate({ response, argument }) {
    response.writeHead(307, { location: decodeURIComponent(argument) }).end('moved');
  },
  hops({ response, argument }) {
    if (argument === '0') response.end('arrived');
    else response.writeHead(302, { location: `/hops/${argument - 1}` }).end('moved');
  },
  silent({ response }) {
    console.log('waiting');
    response.on('close', () => console.log('abandoned'));
  },
  // Half of a body; "release" sends the rest.
  half({ response }) {
    response.writeHead(200, { 'content-length': 2000 }).write('a'.repeat(1000));
    held.push(response);
  },
  release({ response }) {
    for (const waiting of held.splice(0)) waiting.end('b'.repeat(1000));
    response.end();
  },
  cut({ response }) {
    response.writeHead(200, { 'content-length': 2000 }).write('a'.repeat(1000), () => response.destroy());
  },
  // In chunks, so that the size is not announced.
  bytes({ response, argument }) {
    response.write(Buffer.alloc(Number(argument)));
    response.end();
  },
};

serve((request, response) => {
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => {
    const [, route, argument] = request.url.split(/[/?]/);
    if (route in routes) routes[route]({ request, response, argument, body: Buffer.concat(chunks) });
    else response.writeHead(404).end();
  });
});
