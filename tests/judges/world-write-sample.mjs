// Usage: node world-write-sample.mjs java|bedrock|bedrock-raw WORLD-FOLDER SAMPLE
// Writes a Minecraft world from scratch with the npm libraries, as another program would, so that our
// world import is tested on worlds it did not write itself. SAMPLE is a JSON file:
//   {"version": "1.21.4" | "1.16.5" | "bedrock_1.18.0" ..., "spawn": [x, y, z],
//    "blocks": [[x, y, z, state], ...]}
// in world coordinates; everything else is air. A state per kind of world:
//   java:        a Java block state text, "minecraft:oak_log[axis=x]"; chunks made with prismarine-chunk
//                and saved by prismarine-provider-anvil into region/, level.dat with prismarine-nbt
//   bedrock:     a block state text in the version's own names, "minecraft:planks[wood_type=birch]";
//                chunks made with prismarine-chunk and saved by bedrock-provider into db/ (leveldb-zlib,
//                the game's LevelDB with its zlib tables); level.dat with prismarine-nbt (little-endian,
//                behind the game's eight-byte header)
//   bedrock-raw: {"name": ..., "states": {...}} (strings become String tags, numbers Int, booleans Byte),
//                for names newer than bedrock-provider's registries: each subchunk written by hand as the
//                game lays it out (version 9, one block storage) with prismarine-nbt, into a database
//                made with leveldb-zlib
// With "compact": true the database is closed and opened again first, so that it reaches table files.
import fs from 'node:fs'
import zlib from 'node:zlib'
import { createRequire } from 'node:module'
import nbt from 'prismarine-nbt'

const require = createRequire(import.meta.url)
const { Vec3 } = require('vec3')
const [kind, folder, sampleFile] = process.argv.slice(2)
const sample = JSON.parse(fs.readFileSync(sampleFile, 'utf8'))
const [spawnX, spawnY, spawnZ] = sample.spawn ?? [0, 64, 0]
fs.mkdirSync(folder, { recursive: true })

function parseState (text) {
  const match = /^([^[]+)(?:\[(.*)\])?$/.exec(text)
  const properties = {}
  for (const pair of match[2] ? match[2].split(',') : []) {
    const [key, value] = pair.split('=')
    properties[key] = /^-?[0-9]+$/.test(value) ? Number(value) : value === 'true' ? true : value === 'false' ? false : value
  }
  return { name: match[1].replace('minecraft:', ''), properties }
}

// The blocks of each chunk column.
function byColumn () {
  const columns = new Map()
  for (const block of sample.blocks) {
    const key = `${Math.floor(block[0] / 16)},${Math.floor(block[2] / 16)}`
    if (!columns.has(key)) columns.set(key, [])
    columns.get(key).push(block)
  }
  return columns
}

function blockOf (Block, registry, text) {
  const { name, properties } = parseState(text)
  const block = Block.fromProperties(name, properties, 0)
  if (!block || block.stateId === undefined) throw new Error(`${registry.version.minecraftVersion} has no block ${text}`)
  return block
}

async function java () {
  const registry = require('prismarine-registry')(sample.version)
  const Block = require('prismarine-block')(registry)
  const Chunk = require('prismarine-chunk')(registry)
  const Anvil = require('prismarine-provider-anvil').Anvil(sample.version)
  fs.mkdirSync(`${folder}/region`, { recursive: true })
  const anvil = new Anvil(`${folder}/region`)
  const modern = registry.version['>=']('1.18')
  for (const [key, blocks] of byColumn()) {
    const [cx, cz] = key.split(',').map(Number)
    const chunk = modern ? new Chunk({ minY: -64, worldHeight: 384 }) : new Chunk()
    for (const [x, y, z, state] of blocks) {
      chunk.setBlockStateId(new Vec3(x - cx * 16, y, z - cz * 16), blockOf(Block, registry, state).stateId)
    }
    await anvil.save(cx, cz, chunk)
  }
  await anvil.close()
  const level = nbt.comp({
    Data: nbt.comp({
      DataVersion: nbt.int(registry.version.dataVersion ?? 0),
      LevelName: nbt.string('Sample'),
      SpawnX: nbt.int(spawnX),
      SpawnY: nbt.int(spawnY),
      SpawnZ: nbt.int(spawnZ),
      version: nbt.int(19133)
    })
  })
  fs.writeFileSync(`${folder}/level.dat`, zlib.gzipSync(nbt.writeUncompressed(level, 'big')))
}

function writeBedrockLevel () {
  const body = nbt.writeUncompressed(nbt.comp({
    LevelName: nbt.string('Sample'),
    SpawnX: nbt.int(spawnX),
    SpawnY: nbt.int(spawnY),
    SpawnZ: nbt.int(spawnZ),
    StorageVersion: nbt.int(10)
  }), 'little')
  const header = Buffer.alloc(8)
  header.writeInt32LE(10, 0)
  header.writeInt32LE(body.length, 4)
  fs.writeFileSync(`${folder}/level.dat`, Buffer.concat([header, body]))
}

async function openDatabase () {
  const { LevelDB } = require('leveldb-zlib')
  const db = new LevelDB(`${folder}/db`, { createIfMissing: true })
  await db.open()
  return db
}

async function reopenedToTables (db) {
  await db.close()
  const again = await openDatabase()
  await again.close()
}

async function bedrock () {
  const registry = require('prismarine-registry')(sample.version)
  const Block = require('prismarine-block')(registry)
  const ChunkColumn = require('prismarine-chunk')(registry)
  const { WorldProvider, Version } = require('bedrock-provider')
  fs.mkdirSync(`${folder}/db`, { recursive: true })
  const db = await openDatabase()
  const world = new WorldProvider(db, { dimension: 0, registry })
  for (const [key, blocks] of byColumn()) {
    const [x, z] = key.split(',').map(Number)
    const column = new ChunkColumn({ x, z })
    let top = column.minCY
    for (const [bx, by, bz, state] of blocks) {
      column.setBlock(new Vec3(bx - x * 16, by, bz - z * 16), blockOf(Block, registry, state))
      top = Math.max(top, Math.floor(by / 16))
    }
    // bedrock-provider 3.1 with prismarine-chunk 1.41 needs three shims to save a column at all: it saves
    // subchunks only for chunk versions from 1.17.0 on, where prismarine-chunk gives 1.17.10 the 1.16
    // number; it saves sections from the lowest up to the first one missing; and it asks for them by
    // number where prismarine-chunk takes a position (every key would get section 0). Registries from
    // 1.18 reach below 0, which its encoder cannot number; so the samples are 1.17.10 worlds.
    if (column.minCY < 0) throw new Error('bedrock-provider cannot save sections below 0: use bedrock_1.17.10')
    column.chunkVersion = Math.max(column.chunkVersion, Version.v1_17_0)
    for (let y = column.minCY; y <= top; ++y) if (!column.getSectionAtIndex(y)) column.newSection(y)
    const getSection = column.getSection.bind(column)
    column.getSection = y => typeof y === 'number' ? column.getSectionAtIndex(y) : getSection(y)
    await world.save(x, z, column)
  }
  if (sample.compact) await reopenedToTables(db)
  else await db.close()
  writeBedrockLevel()
}

function subchunkKey (cx, cz, index, tag = 47) {
  const key = Buffer.alloc(tag === 47 ? 10 : 9)
  key.writeInt32LE(cx, 0)
  key.writeInt32LE(cz, 4)
  key.writeUInt8(tag, 8)
  if (tag === 47) key.writeInt8(index, 9)
  return key
}

function stateTags (states) {
  const tags = {}
  for (const [name, value] of Object.entries(states ?? {})) {
    tags[name] = typeof value === 'string' ? nbt.string(value) : typeof value === 'boolean' ? nbt.byte(value ? 1 : 0) : nbt.int(value)
  }
  return nbt.comp(tags)
}

// Version 9, one storage of 16 bits a block (so that no index straddles a word), palette air first.
function encodeSubchunk (index, cells) {
  const palette = [{ name: 'minecraft:air', states: {} }]
  const indices = new Uint16Array(4096)
  for (const [cell, block] of cells) {
    let at = palette.findIndex(p => JSON.stringify(p) === JSON.stringify(block))
    if (at < 0) { at = palette.length; palette.push(block) }
    indices[cell] = at
  }
  const words = Buffer.alloc(4096 * 2)
  for (let i = 0; i < 4096; ++i) words.writeUInt16LE(indices[i], i * 2)
  const head = Buffer.from([9, 1, index & 0xff, 16 << 1])
  const count = Buffer.alloc(4)
  count.writeInt32LE(palette.length, 0)
  const entries = palette.map(p => nbt.writeUncompressed(nbt.comp({
    name: nbt.string(p.name), states: stateTags(p.states), version: nbt.int(18163713)
  }), 'little'))
  return Buffer.concat([head, words, count, ...entries])
}

async function bedrockRaw () {
  fs.mkdirSync(`${folder}/db`, { recursive: true })
  const db = await openDatabase()
  const subchunks = new Map()
  for (const [x, y, z, block] of sample.blocks) {
    const cx = Math.floor(x / 16); const cz = Math.floor(z / 16); const index = Math.floor(y / 16)
    const key = `${cx},${cz},${index}`
    if (!subchunks.has(key)) subchunks.set(key, [])
    subchunks.get(key).push([(x - cx * 16) * 256 + (z - cz * 16) * 16 + (y - index * 16), block])
  }
  for (const [key, cells] of subchunks) {
    const [cx, cz, index] = key.split(',').map(Number)
    await db.put(subchunkKey(cx, cz, index), encodeSubchunk(index, cells))
    await db.put(subchunkKey(cx, cz, 0, 44), Buffer.from([40]))
  }
  if (sample.compact) await reopenedToTables(db)
  else await db.close()
  writeBedrockLevel()
}

const writers = { java, bedrock, 'bedrock-raw': bedrockRaw }
if (!writers[kind]) {
  console.error('usage: node world-write-sample.mjs java|bedrock|bedrock-raw WORLD-FOLDER SAMPLE')
  process.exit(2)
}
await writers[kind]()
