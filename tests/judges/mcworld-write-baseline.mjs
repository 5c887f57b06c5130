// Baseline for the Bedrock export benchmark (bench/mcworld.cpp): the same blocks written into a fresh
// world with npm bedrock-provider and prismarine-chunk, the way a Node tool would do it.
//
//   node mcworld-write-baseline.mjs <blocks-file> <db-folder>
//     blocks file: int32 LE count, then per block int32 LE world x, y, z and the legacy id and data bytes.
//     Prints {"seconds": <time from reading the blocks to the closed database>, "blocks", "columns",
//     "subchunks"}. The world judge (mcworld-blocks.mjs blocks) reads the blocks back from the database.
import fs from 'node:fs'
import { createRequire } from 'node:module'
import { LevelDB } from 'leveldb-zlib'
import { WorldProvider } from 'bedrock-provider'

const require = createRequire(import.meta.url)
const { KeyBuilder } = require('bedrock-provider/js/disk/databaseKeys.js')
const registry = require('prismarine-registry')('bedrock_1.18.0')
const Block = require('prismarine-block')(registry)
const ChunkColumn = require('prismarine-chunk')(registry)
const legacy = require('minecraft-data/minecraft-data/data/bedrock/common/legacy.json').blocks

function blockFor (id, data) {
  const text = legacy[`${id}:${data}`] ?? legacy[`${id}:0`]
  const match = /^minecraft:([^[]+)(?:\[(.*)\])?$/.exec(text)
  const states = {}
  if (match[2]) {
    for (const pair of match[2].split(',')) {
      const [key, value] = pair.split('=')
      states[key] = /^\d+$/.test(value) ? Number(value) : value
    }
  }
  if ('persistent_bit' in states) states.persistent_bit = 1
  return Block.fromProperties(match[1], states, 0)
}

// WorldProvider.save writes the subchunks through writeSubChunks, which asks the column for each section by
// its index where this prismarine-chunk takes a position (so it always gets the section at y 0..15) and
// stops at the first missing one from the bottom of the world: it writes none of these. The same writes
// done as it means them: every section the column has, encoded for disk, under its own key. The palette
// entries come from the registry without the namespace and without a version; they get both, as the game
// reads them (and as our export writes them: 1.12-era names, version 1.12.0.1).
const kBlockStateVersion = 17563649
function writeSubChunks (db, column) {
  const writes = []
  for (let y = column.minCY; y < column.maxCY; y++) {
    const section = column.getSectionAtIndex(y)
    if (!section) continue
    for (const entry of section.palette[0]) {
      if (!entry.name.startsWith('minecraft:')) entry.name = `minecraft:${entry.name}`
      entry.version = kBlockStateVersion
    }
    writes.push(section.encode(0 /* local persistence */).then(buffer => db.put(KeyBuilder.buildChunkKey(column.x, y, column.z, 0), buffer)))
  }
  return Promise.all(writes)
}

const [blocksFile, dbFolder] = process.argv.slice(2)
const bytes = fs.readFileSync(blocksFile)
const start = process.hrtime.bigint()
const count = bytes.readInt32LE(0)
const cache = new Map()
const columns = new Map()
for (let i = 0, at = 4; i < count; i++, at += 14) {
  const x = bytes.readInt32LE(at)
  const y = bytes.readInt32LE(at + 4)
  const z = bytes.readInt32LE(at + 8)
  const key = bytes[at + 12] << 4 | bytes[at + 13]
  let block = cache.get(key)
  if (!block) cache.set(key, block = blockFor(bytes[at + 12], bytes[at + 13]))
  const cx = Math.floor(x / 16)
  const cz = Math.floor(z / 16)
  const id = `${cx},${cz}`
  let column = columns.get(id)
  if (!column) columns.set(id, column = new ChunkColumn({ x: cx, z: cz }))
  column.setBlock({ x: x - cx * 16, y, z: z - cz * 16 }, block)
}
const db = new LevelDB(dbFolder, { createIfMissing: true })
await db.open()
const world = new WorldProvider(db, { dimension: 0, registry })
let subchunks = 0
for (const column of columns.values()) {
  await world.save(column.x, column.z, column)
  subchunks += (await writeSubChunks(db, column)).length
}
await db.close()
const seconds = Number(process.hrtime.bigint() - start) / 1e9
console.log(JSON.stringify({ seconds, blocks: count, columns: columns.size, subchunks }))
