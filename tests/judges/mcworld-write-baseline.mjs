// Baseline for the Bedrock export benchmark (bench/mcworld.cpp): the same blocks written into a fresh
// world with npm bedrock-provider and prismarine-chunk, the way a Node tool would do it.
//
//   node mcworld-write-baseline.mjs <blocks-file> <db-folder>
//     blocks file: int32 LE count, then per block int32 LE world x, y, z and the legacy id and data bytes.
//     Prints {"seconds": <time from reading the blocks to the closed database>, "blocks", "columns"}.
import fs from 'node:fs'
import { createRequire } from 'node:module'
import { LevelDB } from 'leveldb-zlib'
import { WorldProvider } from 'bedrock-provider'

const require = createRequire(import.meta.url)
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
for (const column of columns.values()) await world.save(column.x, column.z, column)
await db.close()
const seconds = Number(process.hrtime.bigint() - start) / 1e9
console.log(JSON.stringify({ seconds, blocks: count, columns: columns.size }))
