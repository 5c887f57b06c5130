// Usage: node leveldb-sample.mjs DB-FOLDER COUNT
// Writes a database with leveldb-zlib (the game's LevelDB, zlib-compressed tables) the way a world is
// used: puts, overwrites and deletes of COUNT keys in several batches, reopened between them so that the
// writes reach table files of several levels, the last batch left in the log. Prints the database's final
// content as JSON, {"<key hex>": "<value hex>"}, as leveldb-zlib reads it back.
import { createRequire } from 'node:module'
const require = createRequire(import.meta.url)
const { LevelDB } = require('leveldb-zlib')

const [folder, countText] = process.argv.slice(2)
const count = Number(countText)
let state = 12345
const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648

function key (i) {
  const k = Buffer.alloc(10)
  k.writeInt32LE(i % 97 - 48, 0)
  k.writeInt32LE(Math.floor(i / 97) - 20, 4)
  k[8] = 47
  k.writeInt8(i % 24 - 4, 9)
  return k
}

for (let round = 0; round < 4; ++round) {
  const db = new LevelDB(folder, { createIfMissing: true })
  await db.open()
  for (let i = 0; i < count; ++i) {
    const r = random()
    if (r < 0.15) await db.delete(key(i))
    else if (r < 0.6) await db.put(key(i), Buffer.alloc(1 + Math.floor(random() * 3000), round * 31 + i))
  }
  await db.close()
}
const db = new LevelDB(folder, { createIfMissing: false })
await db.open()
const content = {}
const it = db.getIterator({ keys: true, values: true })
let entry
while ((entry = await it.next())) content[entry[1].toString('hex')] = entry[0].toString('hex')
await db.close()
console.log(JSON.stringify(content))
