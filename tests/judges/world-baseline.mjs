// Baselines of the world benchmarks (bench/worlds.cpp): the npm libraries doing the work our world export
// and world imports do, timed by themselves without Node's start-up.
//
//   node world-baseline.mjs java-write <region-folder> <states.json> X1 Y1 Z1 X2 Y2 Z2 <ground-top>
//     writes the box's blocks into region files with prismarine-chunk and prismarine-provider-anvil (Java
//     Edition 1.21.4), as our Java world export lays them out: the block at (x, y, z) is
//     states[((7x + 3y + 11z) mod n + n) mod n] (Java block state texts), over the superflat ground below
//     the box in every column of it (bedrock, two dirt, grass at <ground-top>).
//   node world-baseline.mjs bedrock-write <world-folder> <states.json> X1 Y1 Z1 X2 Y2 Z2
//     the same rule into a Bedrock world with prismarine-chunk and bedrock-provider (1.17.10 names,
//     heights 0..255; with the shims world-write-sample.mjs describes), for the Bedrock import's fixture.
//   node world-baseline.mjs bedrock-box <world-folder> X1 Y1 Z1 X2 Y2 Z2
//     reads every block of the box with leveldb-zlib and prismarine-chunk, as javaworld-blocks.mjs box does
//     with prismarine-provider-anvil. bedrock-provider's own load finds no chunk class for the 1.17 chunk
//     version it saves, so its keys and the column's own subchunk decoder do what its load would.
// Each prints {"milliseconds": ..., ...}; the readers also {"blocks": {name: count}} of the non-air blocks.
import fs from 'node:fs'
import { createRequire } from 'node:module'

const require = createRequire(import.meta.url)
const { Vec3 } = require('vec3')
const [command, folder, ...rest] = process.argv.slice(2)

const mod = (a, n) => ((a % n) + n) % n
const stateAt = (states, x, y, z) => states[mod(7 * x + 3 * y + 11 * z, states.length)]

function boxOf (numbers) {
  const [x1, y1, z1, x2, y2, z2] = numbers.map(Number)
  return { x1: Math.min(x1, x2), y1: Math.min(y1, y2), z1: Math.min(z1, z2), x2: Math.max(x1, x2), y2: Math.max(y1, y2), z2: Math.max(z1, z2) }
}

function parseState (text) {
  const match = /^(?:minecraft:)?([^[]+)(?:\[(.*)\])?$/.exec(text)
  const properties = {}
  for (const pair of match[2] ? match[2].split(',') : []) {
    const [key, value] = pair.split('=')
    properties[key] = /^-?[0-9]+$/.test(value) ? Number(value) : value
  }
  return { name: match[1], properties }
}

function stateIds (Block, texts) {
  return texts.map(text => {
    const { name, properties } = parseState(text)
    const block = Block.fromProperties(name, properties, 0)
    if (!block || block.stateId === undefined) throw new Error(`no block ${text}`)
    return block
  })
}

async function javaWrite () {
  const [statesFile, ...numbers] = rest
  const groundTop = Number(numbers.pop())
  const box = boxOf(numbers)
  const start = process.hrtime.bigint()
  const registry = require('prismarine-registry')('1.21.4')
  const Block = require('prismarine-block')(registry)
  const Chunk = require('prismarine-chunk')(registry)
  const Anvil = require('prismarine-provider-anvil').Anvil('1.21.4')
  const blocks = stateIds(Block, JSON.parse(fs.readFileSync(statesFile, 'utf8'))).map(b => b.stateId)
  const ground = ['bedrock', 'dirt', 'dirt', 'grass_block'].map(name => registry.blocksByName[name].defaultState)
  fs.mkdirSync(folder, { recursive: true })
  const anvil = new Anvil(folder)
  for (let cx = Math.floor(box.x1 / 16); cx <= Math.floor(box.x2 / 16); ++cx) {
    for (let cz = Math.floor(box.z1 / 16); cz <= Math.floor(box.z2 / 16); ++cz) {
      const chunk = new Chunk({ minY: -64, worldHeight: 384 })
      for (let x = Math.max(box.x1, cx * 16); x <= Math.min(box.x2, cx * 16 + 15); ++x) {
        for (let z = Math.max(box.z1, cz * 16); z <= Math.min(box.z2, cz * 16 + 15); ++z) {
          const local = new Vec3(x - cx * 16, 0, z - cz * 16)
          for (let i = 0; i < ground.length; ++i) chunk.setBlockStateId(local.offset(0, groundTop - 3 + i, 0), ground[i])
          for (let y = box.y1; y <= box.y2; ++y) chunk.setBlockStateId(local.offset(0, y, 0), blocks[mod(7 * x + 3 * y + 11 * z, blocks.length)])
        }
      }
      await anvil.save(cx, cz, chunk)
    }
  }
  await anvil.close()
  console.log(JSON.stringify({ milliseconds: Number(process.hrtime.bigint() - start) / 1e6 }))
}

async function bedrockWrite () {
  const [statesFile, ...numbers] = rest
  const box = boxOf(numbers)
  const start = process.hrtime.bigint()
  const registry = require('prismarine-registry')('bedrock_1.17.10')
  const Block = require('prismarine-block')(registry)
  const ChunkColumn = require('prismarine-chunk')(registry)
  const { WorldProvider, Version } = require('bedrock-provider')
  const { LevelDB } = require('leveldb-zlib')
  const blocks = stateIds(Block, JSON.parse(fs.readFileSync(statesFile, 'utf8')))
  fs.mkdirSync(`${folder}/db`, { recursive: true })
  const db = new LevelDB(`${folder}/db`, { createIfMissing: true })
  await db.open()
  const world = new WorldProvider(db, { dimension: 0, registry })
  for (let cx = Math.floor(box.x1 / 16); cx <= Math.floor(box.x2 / 16); ++cx) {
    for (let cz = Math.floor(box.z1 / 16); cz <= Math.floor(box.z2 / 16); ++cz) {
      const column = new ChunkColumn({ x: cx, z: cz })
      for (let x = Math.max(box.x1, cx * 16); x <= Math.min(box.x2, cx * 16 + 15); ++x) {
        for (let z = Math.max(box.z1, cz * 16); z <= Math.min(box.z2, cz * 16 + 15); ++z) {
          for (let y = box.y1; y <= box.y2; ++y) column.setBlock(new Vec3(x - cx * 16, y, z - cz * 16), stateAt(blocks, x, y, z))
        }
      }
      // The shims of world-write-sample.mjs: a 1.17 chunk version, sections from the bottom, by number.
      column.chunkVersion = Math.max(column.chunkVersion, Version.v1_17_0)
      for (let y = column.minCY; y <= Math.floor(box.y2 / 16); ++y) if (!column.getSectionAtIndex(y)) column.newSection(y)
      const getSection = column.getSection.bind(column)
      column.getSection = y => typeof y === 'number' ? column.getSectionAtIndex(y) : getSection(y)
      await world.save(cx, cz, column)
    }
  }
  await db.close()
  const body = Buffer.from([10, 0, 0, 8, 0, 'S'.charCodeAt(0), 'p'.charCodeAt(0), 'a'.charCodeAt(0), 'w'.charCodeAt(0), 'n'.charCodeAt(0), 'X'.charCodeAt(0)])
  fs.writeFileSync(`${folder}/level.dat`, Buffer.concat([Buffer.from([10, 0, 0, 0, body.length, 0, 0, 0]), body]))
  console.log(JSON.stringify({ milliseconds: Number(process.hrtime.bigint() - start) / 1e6 }))
}

async function bedrockBox () {
  const box = boxOf(rest)
  const start = process.hrtime.bigint()
  const registry = require('prismarine-registry')('bedrock_1.17.10')
  const ChunkColumn = require('prismarine-chunk')(registry)
  const { KeyBuilder } = require('bedrock-provider/js/disk/databaseKeys.js')
  const { LevelDB } = require('leveldb-zlib')
  const db = new LevelDB(`${folder}/db`, { createIfMissing: false })
  await db.open()
  const blocks = {}
  for (let cx = Math.floor(box.x1 / 16); cx <= Math.floor(box.x2 / 16); ++cx) {
    for (let cz = Math.floor(box.z1 / 16); cz <= Math.floor(box.z2 / 16); ++cz) {
      const column = new ChunkColumn({ x: cx, z: cz })
      for (let y = Math.floor(box.y1 / 16); y <= Math.floor(box.y2 / 16); ++y) {
        const value = await db.get(KeyBuilder.buildChunkKey(cx, y, cz, 0))
        if (value) column.newSection(y, 0 /* local persistence */, value)
      }
      for (let x = Math.max(box.x1, cx * 16); x <= Math.min(box.x2, cx * 16 + 15); ++x) {
        for (let z = Math.max(box.z1, cz * 16); z <= Math.min(box.z2, cz * 16 + 15); ++z) {
          for (let y = box.y1; y <= box.y2; ++y) {
            const block = column.getBlock(new Vec3(x - cx * 16, y, z - cz * 16), false)
            if (block.name === 'air') continue
            const states = Object.entries(block.getProperties?.() ?? block._properties ?? {}).map(([k, v]) => `${k}=${v}`).join(',')
            const key = `minecraft:${block.name}${states ? `[${states}]` : ''}`
            blocks[key] = (blocks[key] ?? 0) + 1
          }
        }
      }
    }
  }
  await db.close()
  console.log(JSON.stringify({ blocks, milliseconds: Number(process.hrtime.bigint() - start) / 1e6 }))
}

const commands = { 'java-write': javaWrite, 'bedrock-write': bedrockWrite, 'bedrock-box': bedrockBox }
if (!commands[command]) {
  console.error('usage: node world-baseline.mjs java-write|bedrock-write|bedrock-box FOLDER ...')
  process.exit(2)
}
await commands[command]()
