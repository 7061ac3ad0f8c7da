// Writes tests/fixtures/ads/rijndael_vectors.json: CBC cipher texts of PKCS #7 padded
// plain texts under 256-bit keys, for 128- and 256-bit blocks, and whole configuration
// envelopes (salt, vector, cipher text in Base64) keyed through PBKDF2-HMAC-SHA1.
// Run once:  cd tools/vectors && npm install && node rijndael_vectors.js
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const Rijndael = require('rijndael-js');

// A fixed generator, so the file is the same on every run.
let seed = 0x2545f491;
function bytes(n) {
  const out = Buffer.alloc(n);
  for (let i = 0; i < n; i++) {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    out[i] = seed >>> 24;
  }
  return out;
}

function pad(plain, block) {
  const n = block - (plain.length % block);
  return Buffer.concat([plain, Buffer.alloc(n, n)]);
}

const cbc = [];
for (const blockBits of [128, 256]) {
  const block = blockBits / 8;
  for (const length of [0, 1, 15, 16, 31, 32, 33, 64, 100, 257]) {
    const key = bytes(32);
    const iv = bytes(block);
    const plain = bytes(length);
    const cipher = Buffer.from(new Rijndael(key, 'cbc').encrypt(pad(plain, block), blockBits, iv));
    cbc.push({block_bits: blockBits, key: key.toString('hex'), iv: iv.toString('hex'),
              plain: plain.toString('hex'), cipher: cipher.toString('hex')});
  }
}

const envelopes = [];
const documents = [
  '<?xml version="1.0" encoding="utf-8"?><AdSettings><ADDIDs CheckBanner="true" AO_N="Orrin Games"/></AdSettings>',
  '<r><ADDIDs Inster_StartAdOrder="admob,unityad,myinster" CheckAdIcon="true" PakgeA="https://pics.example.com/icons/com.example.one.png"/></r>',
];
for (const phrase of ['Orr1nHuntAds2k6', 'another phrase']) {
  for (const doc of documents) {
    const salt = bytes(32);
    const iv = bytes(32);
    const key = crypto.pbkdf2Sync(Buffer.from(phrase, 'utf8'), salt, 1000, 32, 'sha1');
    const cipher = Buffer.from(new Rijndael(key, 'cbc').encrypt(pad(Buffer.from(doc, 'utf8'), 32), 256, iv));
    envelopes.push({phrase, plain: doc, base64: Buffer.concat([salt, iv, cipher]).toString('base64')});
  }
}

const out = path.join(__dirname, '..', '..', 'tests', 'fixtures', 'ads', 'rijndael_vectors.json');
fs.writeFileSync(out, JSON.stringify({cbc, envelopes}, null, 1) + '\n');
console.log('wrote ' + out);
