// The 1 MB note the editor-opening benchmarks open: 2,000 paragraphs and two
// noisy pictures held as data addresses (noise does not compress, so the
// size is the same every time). Run as a script, it adds the note to a
// database as the leaf "item-big" of its first branch:
//   node bench/support/bigNote.mjs <path to vantrel.db>
import { spawnSync } from 'node:child_process';
import { deflateSync } from 'node:zlib';
import { randomBytes } from 'node:crypto';
import { fileURLToPath } from 'node:url';

const CRC = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
/** A noisy RGB picture (noise does not compress, so the size is predictable). */
function noisePng(width, height) {
  const noise = randomBytes(width * 3 * height);
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) noise.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  return 'data:image/png;base64,' + png.toString('base64');
}

const text = (t) => ({ detail: 0, format: 0, mode: 'normal', style: '', text: t, type: 'text', version: 1 });
const paragraph = (children) => ({ children, direction: null, format: '', indent: 0, type: 'paragraph', version: 1, textFormat: 0, textStyle: '' });
const image = (src, alt) => ({
  type: 'image', version: 1, altText: alt,
  caption: { editorState: { root: { children: [], direction: null, format: '', indent: 0, type: 'root', version: 1 } } },
  height: 0, maxWidth: 500, showCaption: false, src, width: 0,
});
const WORDS = 'the budget review follows on friday with notes about the north wing and the site plan for next quarter'.split(' ');
export function bigNote() {
  const blocks = [];
  let i = 0;
  const para = () => {
    const words = Array.from({ length: 18 }, (_, k) => WORDS[(i * 7 + k) % WORDS.length]);
    blocks.push(paragraph([text(`Paragraph ${++i}: ${words.join(' ')}.`)]));
  };
  for (let k = 0; k < 800; k++) para();
  blocks.push(paragraph([image(noisePng(250, 250), 'First picture')]));
  for (let k = 0; k < 800; k++) para();
  blocks.push(paragraph([image(noisePng(250, 250), 'Second picture')]));
  for (let k = 0; k < 400; k++) para();
  blocks.push(paragraph([text('The very last line of the note.')]));
  return JSON.stringify({ root: { children: blocks, direction: null, format: '', indent: 0, type: 'root', version: 1 } });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const db = process.argv[2];
  if (!db) throw new Error('usage: node bench/support/bigNote.mjs <path to vantrel.db>');
  const now = new Date().toISOString();
  const quote = (t) => "'" + t.replace(/'/g, "''") + "'";
  const sql = `INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority)
    SELECT 'item-big', id, 'Big note', ${quote(bigNote())}, '${now}', '${now}', 'none', 'type-1', NULL, '', 'none' FROM clients ORDER BY rowid LIMIT 1;`;
  const run = spawnSync('sqlite3', [db], { input: sql, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`sqlite3 failed: ${run.stderr}`);
}
