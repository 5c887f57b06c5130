// Judges .glb files: Khronos's glTF validator (gltf-validator) reports its errors, warnings and infos,
// and @gltf-transform/core reads each document back and counts its triangles and the scene's bounds.
// Prints one JSON object a line per file given: {"errors", "warnings", "infos", "messages", "triangles",
// "min", "max", "textures"}.
import { readFile } from 'node:fs/promises';
import validator from 'gltf-validator';
import { NodeIO, getBounds } from '@gltf-transform/core';

async function judge(file) {
  const bytes = new Uint8Array(await readFile(file));
const report = await validator.validateBytes(bytes, { maxIssues: 50 });

const document = await new NodeIO().readBinary(bytes);
const root = document.getRoot();
let triangles = 0;
for (const mesh of root.listMeshes())
  for (const primitive of mesh.listPrimitives()) {
    const indices = primitive.getIndices();
    triangles += (indices ? indices.getCount() : primitive.getAttribute('POSITION').getCount()) / 3;
  }
const scene = root.listScenes()[0];
const bounds = scene && scene.listChildren().length ? getBounds(scene) : { min: [0, 0, 0], max: [0, 0, 0] };
console.log(JSON.stringify({
  errors: report.issues.numErrors,
  warnings: report.issues.numWarnings,
  infos: report.issues.numInfos,
  messages: report.issues.messages.map((m) => `${m.code} ${m.message} ${m.pointer || ''}`),
  triangles,
  min: bounds.min,
  max: bounds.max,
  textures: root.listTextures().map((t) => ({ mimeType: t.getMimeType(), size: t.getSize() })),
}));
}

for (const file of process.argv.slice(2)) await judge(file);
