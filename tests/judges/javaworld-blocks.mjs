// Independent judge of Java Edition worlds: reads region files with prismarine-provider-anvil (and its
// prismarine-chunk, prismarine-registry and minecraft-data) and level.dat with prismarine-nbt. Nothing
// of Cubeharbor's own code or tables is used.
//
//   node javaworld-blocks.mjs compare <world-folder> <structure.nbt> <version> <bottom>
//     every block of the structure file (read with prismarine-nbt) must be in the world at its place,
//     (pos x - size/2, pos y + bottom, pos z - size/2), with its name and every property the structure
//     gives it; every other cell of the structure's box must be air, and every column of the box must
//     stand on bedrock, two dirt and a grass block below `bottom`. Prints a JSON summary; exits 1 on
//     any mismatch.
//   node javaworld-blocks.mjs level <level.dat>
//     prints the tags of level.dat's "Data" as simplified JSON.
//   node javaworld-blocks.mjs box <world-folder> <version> X1 Y1 Z1 X2 Y2 Z2
//     prints {"blocks": {name: count}} for the non-air blocks of the box, and "milliseconds", the time
//     the reading took (without Node's start-up): the import benchmark's baseline.
import fs from 'node:fs'
import zlib from 'node:zlib'
import { createRequire } from 'node:module'
import nbt from 'prismarine-nbt'

const require = createRequire(import.meta.url)
const { Anvil: anvilFor } = require('prismarine-provider-anvil')
const Vec3 = require('vec3')

function fail (message) {
  console.error(message)
  process.exit(1)
}

async function readNbt (file) {
  let data = fs.readFileSync(file)
  if (data[0] === 0x1f) data = zlib.gunzipSync(data)
  return nbt.simplify((await nbt.parse(data, 'big')).parsed)
}

// The columns of a world, loaded on demand.
function columns (folder, version) {
  const Anvil = anvilFor(version)
  const anvil = new Anvil(`${folder}/region`)
  const loaded = new Map()
  return {
    async block (x, y, z) {
      const cx = Math.floor(x / 16); const cz = Math.floor(z / 16)
      const key = `${cx},${cz}`
      if (!loaded.has(key)) loaded.set(key, await anvil.load(cx, cz))
      const column = loaded.get(key)
      if (!column) return null
      return column.getBlock(new Vec3(x - cx * 16, y, z - cz * 16))
    },
    close: () => anvil.close()
  }
}

function describe (name, properties) {
  const entries = Object.entries(properties ?? {})
  return entries.length ? `${name}[${entries.map(([k, v]) => `${k}=${v}`).join(',')}]` : name
}

async function compare (folder, structureFile, version, bottom) {
  const structure = await readNbt(structureFile)
  const [sx, sy, sz] = structure.size
  const offsetX = -Math.floor(sx / 2); const offsetZ = -Math.floor(sz / 2)
  const world = columns(folder, version)
  const mismatches = []
  const expected = new Map()
  for (const block of structure.blocks) {
    const state = structure.palette[block.state]
    const [x, y, z] = block.pos
    expected.set(`${x + offsetX},${y + bottom},${z + offsetZ}`, state)
  }
  let checked = 0
  for (let x = 0; x < sx; ++x) {
    for (let z = 0; z < sz; ++z) {
      const wx = x + offsetX; const wz = z + offsetZ
      const ground = ['bedrock', 'dirt', 'dirt', 'grass_block']
      for (let i = 0; i < ground.length; ++i) {
        const found = await world.block(wx, bottom - 4 + i, wz)
        if (!found || found.name !== ground[i]) {
          mismatches.push(`ground at ${wx} ${bottom - 4 + i} ${wz}: ${found?.name} instead of ${ground[i]}`)
        }
      }
      for (let y = 0; y < sy; ++y) {
        const wy = y + bottom
        const found = await world.block(wx, wy, wz)
        const want = expected.get(`${wx},${wy},${wz}`)
        ++checked
        if (!want) {
          if (found && found.name !== 'air') mismatches.push(`${wx} ${wy} ${wz}: ${found.name} where the structure has none`)
          continue
        }
        const name = want.Name.replace('minecraft:', '')
        const properties = found ? found.getProperties() : {}
        let same = found && found.name === name
        for (const [key, value] of Object.entries(want.Properties ?? {})) {
          if (String(properties[key]) !== String(value)) same = false
        }
        if (!same) {
          mismatches.push(`${wx} ${wy} ${wz}: ${found ? describe(found.name, properties) : 'no chunk'} instead of ${describe(name, want.Properties)}`)
        }
      }
      if (mismatches.length > 20) break
    }
  }
  await world.close()
  console.log(JSON.stringify({ blocks: structure.blocks.length, cells: checked, mismatches: mismatches.slice(0, 20) }))
  if (mismatches.length) process.exit(1)
}

async function box (folder, version, corners) {
  const [x1, y1, z1, x2, y2, z2] = corners.map(Number)
  const start = process.hrtime.bigint()
  const world = columns(folder, version)
  const blocks = {}
  for (let x = Math.min(x1, x2); x <= Math.max(x1, x2); ++x) {
    for (let z = Math.min(z1, z2); z <= Math.max(z1, z2); ++z) {
      for (let y = Math.min(y1, y2); y <= Math.max(y1, y2); ++y) {
        const found = await world.block(x, y, z)
        if (found && found.name !== 'air') blocks[`minecraft:${found.name}`] = (blocks[`minecraft:${found.name}`] ?? 0) + 1
      }
    }
  }
  const milliseconds = Number(process.hrtime.bigint() - start) / 1e6
  await world.close()
  console.log(JSON.stringify({ blocks, milliseconds }))
}

const [command, ...args] = process.argv.slice(2)
if (command === 'compare' && args.length === 4) {
  await compare(args[0], args[1], args[2], Number(args[3]))
} else if (command === 'level' && args.length === 1) {
  console.log(JSON.stringify((await readNbt(args[0])).Data, (key, value) => typeof value === 'bigint' ? value.toString() : value))
} else if (command === 'box' && args.length === 8) {
  await box(args[0], args[1], args.slice(2))
} else {
  fail('usage: node javaworld-blocks.mjs compare <world> <structure.nbt> <version> <bottom> | level <level.dat> | box <world> <version> X1 Y1 Z1 X2 Y2 Z2')
}
