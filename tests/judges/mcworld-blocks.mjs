// Independent judge of a Bedrock world written by Cubeharbor: reads the world's LevelDB database with
// leveldb-zlib (the game's own LevelDB fork), decodes the paletted subchunks and their little-endian NBT
// block states with prismarine-nbt, and checks blocks against legacy (id, data) pairs mapped to block
// states by minecraft-data's legacy table. Nothing of Cubeharbor's own code or tables is used.
//
//   node mcworld-blocks.mjs check <world-folder> <expectations-file>
//     expectations, one a line: "block X Y Z ID DATA" (world block coordinates) or "ground X Z" (grass at
//     height 67 and dirt at 64..66 in that column). Prints a JSON summary; exits 1 on any mismatch.
//   node mcworld-blocks.mjs blocks <db-folder> <blocks-file>
//     checks only the blocks of a database against a binary list (int32 LE count, then per block int32 LE
//     world x, y, z and the legacy id and data bytes): how the export benchmark checks its baseline's world
//     and its own. Prints a JSON summary; exits 1 on any mismatch.
//   node mcworld-blocks.mjs level <level.dat>
//     prints the header and a few tags of level.dat as JSON.
import fs from 'node:fs'
import path from 'node:path'
import { createRequire } from 'node:module'
import { LevelDB } from 'leveldb-zlib'
import nbt from 'prismarine-nbt'

const require = createRequire(import.meta.url)
const legacy = require('minecraft-data/minecraft-data/data/bedrock/common/legacy.json').blocks

const TAG_DATA3D = 43
const TAG_VERSION = 44
const TAG_SUBCHUNK = 47
const TAG_FINALIZED = 54

function parseLegacyState (text) {
  const match = /^([^[]+)(?:\[(.*)\])?$/.exec(text)
  const states = {}
  if (match[2]) {
    for (const pair of match[2].split(',')) {
      const [key, value] = pair.split('=')
      states[key] = value
    }
  }
  return { name: match[1], states }
}

// What legacy (id, data) should be stored as; an (id, data) without an entry of its own is the id's data 0.
function expectedState (id, data) {
  const text = legacy[`${id}:${data}`] ?? legacy[`${id}:0`]
  if (!text) throw new Error(`minecraft-data knows no legacy block ${id}:${data}`)
  return parseLegacyState(text)
}

// The 1.12-era states the world carries differ from the table's later ones in two known ways: logs had
// "direction" (0 = upright) where the table has "pillar_axis", and a creation's leaves must be persistent.
function sameBlock (expected, found) {
  if (expected.name !== found.name) return false
  const want = { ...expected.states }
  const have = { ...found.states }
  if ('pillar_axis' in want && 'direction' in have) {
    if (String(['y', 'x', 'z'].indexOf(want.pillar_axis)) !== have.direction) return false
    delete want.pillar_axis
    delete have.direction
  }
  if ('persistent_bit' in want) {
    if (have.persistent_bit !== '1') return false
    delete want.persistent_bit
    delete have.persistent_bit
  }
  const keys = new Set([...Object.keys(want), ...Object.keys(have)])
  for (const key of keys) if (want[key] !== have[key]) return false
  return true
}

function describe (block) {
  const states = Object.entries(block.states).map(([k, v]) => `${k}=${v}`).join(',')
  return states ? `${block.name}[${states}]` : block.name
}

// One paletted subchunk (versions 8 and 9): the first block storage, as 4096 palette entries.
function decodeSubChunk (buffer) {
  let offset = 0
  const version = buffer.readUInt8(offset++)
  if (version !== 8 && version !== 9) throw new Error(`subchunk version ${version} is not paletted`)
  const storages = buffer.readUInt8(offset++)
  let index = null
  if (version === 9) index = buffer.readInt8(offset++)
  if (storages < 1) throw new Error('subchunk without a block storage')
  const header = buffer.readUInt8(offset++)
  if (header & 1) throw new Error('block storage with network ids')
  const bits = header >> 1
  const perWord = bits === 0 ? 4096 : Math.floor(32 / bits)
  const wordCount = bits === 0 ? 0 : Math.ceil(4096 / perWord)
  const words = []
  for (let i = 0; i < wordCount; i++) words.push(buffer.readUInt32LE(offset + 4 * i))
  offset += 4 * wordCount
  const paletteSize = buffer.readInt32LE(offset)
  offset += 4
  const palette = []
  for (let i = 0; i < paletteSize; i++) {
    const { data, metadata } = nbt.protos.little.parsePacketBuffer('nbt', buffer, offset)
    offset += metadata.size
    const simple = nbt.simplify(data)
    const states = {}
    for (const [key, value] of Object.entries(simple.states ?? {})) states[key] = String(value)
    palette.push({ name: simple.name, states, version: simple.version })
  }
  const cells = new Array(4096)
  for (let cell = 0; cell < 4096; cell++) {
    const value = bits === 0 ? 0 : (words[Math.floor(cell / perWord)] >>> ((cell % perWord) * bits)) & ((1 << bits) - 1)
    if (value >= paletteSize) throw new Error(`palette index ${value} beyond ${paletteSize} entries`)
    cells[cell] = palette[value]
  }
  return { version, index, bits, palette, cells }
}

async function readWorld (dbFolder) {
  const db = new LevelDB(dbFolder, { createIfMissing: false })
  await db.open()
  const chunks = new Map() // "x,z" -> { tags: Map(tag -> value), subchunks: Map(index -> Buffer) }
  let keys = 0
  for await (const [key, value] of db) {
    keys++
    if (key.length !== 9 && key.length !== 10) continue
    const x = key.readInt32LE(0)
    const z = key.readInt32LE(4)
    const tag = key.readUInt8(8)
    const id = `${x},${z}`
    if (!chunks.has(id)) chunks.set(id, { x, z, tags: new Map(), subchunks: new Map() })
    const chunk = chunks.get(id)
    if (tag === TAG_SUBCHUNK && key.length === 10) chunk.subchunks.set(key.readInt8(9), Buffer.from(value))
    else if (key.length === 9) chunk.tags.set(tag, Buffer.from(value))
  }
  await db.close()
  return { chunks, keys }
}

// Every chunk holding subchunks must be one the game takes as generated.
function checkChunkRecords (chunks, problems) {
  let subchunks = 0
  for (const chunk of chunks.values()) {
    if (chunk.subchunks.size === 0) continue
    subchunks += chunk.subchunks.size
    const where = `chunk (${chunk.x}, ${chunk.z})`
    const version = chunk.tags.get(TAG_VERSION)
    if (!version || version.length !== 1 || version[0] !== 40) problems.push(`${where}: Version is not 40`)
    const finalized = chunk.tags.get(TAG_FINALIZED)
    if (!finalized || finalized.length !== 4 || finalized.readInt32LE(0) !== 2) problems.push(`${where}: FinalizedState is not 2`)
    const data3d = chunk.tags.get(TAG_DATA3D)
    if (!data3d || data3d.length !== 512 + 24 * 5) problems.push(`${where}: Data3D missing or not 632 bytes`)
  }
  return subchunks
}

function blockAt (chunks, decoded, x, y, z) {
  const cx = Math.floor(x / 16)
  const cz = Math.floor(z / 16)
  const index = Math.floor(y / 16)
  const id = `${cx},${cz},${index}`
  if (!decoded.has(id)) {
    const chunk = chunks.get(`${cx},${cz}`)
    const value = chunk?.subchunks.get(index)
    const sub = value ? decodeSubChunk(value) : null
    if (sub && sub.index !== null && sub.index !== index) throw new Error(`subchunk ${id} says it is index ${sub.index}`)
    decoded.set(id, sub)
  }
  const sub = decoded.get(id)
  if (!sub) return { name: 'minecraft:air', states: {}, missing: true }
  const lx = x - cx * 16
  const ly = y - index * 16
  const lz = z - cz * 16
  return sub.cells[lx * 256 + lz * 16 + ly]
}

async function check (worldFolder, expectationsFile) {
  const { chunks, keys } = await readWorld(path.join(worldFolder, 'db'))
  const problems = []
  const subchunks = checkChunkRecords(chunks, problems)
  const decoded = new Map()
  const versions = new Set()
  let blocks = 0
  let columns = 0
  const expect = (x, y, z, id, data) => {
    const want = expectedState(id, data)
    const found = blockAt(chunks, decoded, x, y, z)
    if (found.version !== undefined) versions.add(found.version)
    if (!sameBlock(want, found)) problems.push(`(${x}, ${y}, ${z}): expected ${describe(want)}, found ${describe(found)}`)
  }
  for (const line of fs.readFileSync(expectationsFile, 'utf8').split('\n')) {
    const parts = line.trim().split(/\s+/)
    if (parts[0] === 'block') {
      const [x, y, z, id, data] = parts.slice(1).map(Number)
      expect(x, y, z, id, data)
      blocks++
    } else if (parts[0] === 'ground') {
      const [x, z] = parts.slice(1).map(Number)
      expect(x, 67, z, 2, 0)
      for (let y = 64; y <= 66; y++) expect(x, y, z, 3, 0)
      columns++
    }
  }
  const summary = { keys, chunks: chunks.size, subchunks, blocks, columns, stateVersions: [...versions], problems: problems.slice(0, 20), problemCount: problems.length }
  console.log(JSON.stringify(summary))
  process.exit(problems.length ? 1 : 0)
}

async function checkBlocks (dbFolder, blocksFile) {
  const { chunks, keys } = await readWorld(dbFolder)
  const bytes = fs.readFileSync(blocksFile)
  const count = bytes.readInt32LE(0)
  const decoded = new Map()
  const wanted = new Map()
  const problems = []
  let subchunks = 0
  for (const chunk of chunks.values()) subchunks += chunk.subchunks.size
  for (let i = 0, at = 4; i < count; i++, at += 14) {
    const x = bytes.readInt32LE(at)
    const y = bytes.readInt32LE(at + 4)
    const z = bytes.readInt32LE(at + 8)
    const key = bytes[at + 12] << 4 | bytes[at + 13]
    if (!wanted.has(key)) wanted.set(key, expectedState(bytes[at + 12], bytes[at + 13]))
    const want = wanted.get(key)
    const found = blockAt(chunks, decoded, x, y, z)
    if (!sameBlock(want, found)) problems.push(`(${x}, ${y}, ${z}): expected ${describe(want)}, found ${describe(found)}`)
  }
  console.log(JSON.stringify({ keys, chunks: chunks.size, subchunks, blocks: count, problems: problems.slice(0, 20), problemCount: problems.length }))
  process.exit(problems.length ? 1 : 0)
}

// prismarine-nbt gives a Long as [high, low] 32-bit halves.
function longText (value) {
  if (!Array.isArray(value)) return String(value)
  return String((BigInt(value[0]) << 32n) | BigInt(value[1] >>> 0))
}

function level (file) {
  const bytes = fs.readFileSync(file)
  const storageVersion = bytes.readInt32LE(0)
  const length = bytes.readInt32LE(4)
  const { data, metadata } = nbt.protos.little.parsePacketBuffer('nbt', bytes, 8)
  const simple = nbt.simplify(data)
  console.log(JSON.stringify({
    storageVersion,
    length,
    rest: bytes.length - 8,
    parsed: metadata.size,
    rootName: data.name,
    LevelName: simple.LevelName,
    LastPlayed: longText(simple.LastPlayed),
    Generator: simple.Generator,
    StorageVersion: simple.StorageVersion,
    FlatWorldLayers: simple.FlatWorldLayers
  }))
}

const [mode, ...args] = process.argv.slice(2)
if (mode === 'check' && args.length === 2) await check(args[0], args[1])
else if (mode === 'blocks' && args.length === 2) await checkBlocks(args[0], args[1])
else if (mode === 'level' && args.length === 1) level(args[0])
else {
  console.error('usage: mcworld-blocks.mjs check <world-folder> <expectations> | blocks <db-folder> <blocks-file> | level <level.dat>')
  process.exit(2)
}
