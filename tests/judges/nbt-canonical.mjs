// A line-per-tag text form of a prismarine-nbt tree. The tests print our own trees in the same form, so a
// plain string comparison checks every tag's name, type, value and position.
function escape(text) {
  let out = '';
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x20 || code === 0x22 || code === 0x5c || code === 0x7f) {
      out += '\\x' + code.toString(16).padStart(2, '0');
    } else {
      out += ch;
    }
  }
  return '"' + out + '"';
}

function toBigInt(value) {
  if (typeof value === 'bigint') return value;
  const [high, low] = value;  // prismarine-nbt keeps 64-bit numbers as [high, low] 32-bit halves
  return (BigInt(high) << 32n) | BigInt(low >>> 0);
}

function floatBits(value) {
  const view = new DataView(new ArrayBuffer(4));
  view.setFloat32(0, value);
  return '0x' + view.getUint32(0).toString(16).padStart(8, '0');
}

function doubleBits(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return '0x' + view.getBigUint64(0).toString(16).padStart(16, '0');
}

function describe(type, value, path, lines) {
  switch (type) {
    case 'byte':
    case 'short':
    case 'int':
      lines.push(`${path} ${type} ${value}`);
      break;
    case 'long':
      lines.push(`${path} long ${toBigInt(value)}`);
      break;
    case 'float':
      lines.push(`${path} float ${floatBits(value)}`);
      break;
    case 'double':
      lines.push(`${path} double ${doubleBits(value)}`);
      break;
    case 'string':
      lines.push(`${path} string ${escape(value)}`);
      break;
    case 'byteArray':
    case 'intArray':
      lines.push(`${path} ${type} [${value.join(',')}]`);
      break;
    case 'longArray':
      lines.push(`${path} longArray [${value.map(toBigInt).join(',')}]`);
      break;
    case 'list':
      lines.push(`${path} list ${value.type} ${value.value.length}`);
      value.value.forEach((item, i) => describe(value.type, item, `${path}[${i}]`, lines));
      break;
    case 'compound': {
      const names = Object.keys(value);
      lines.push(`${path} compound ${names.length}`);
      for (const name of names) describe(value[name].type, value[name].value, `${path}/${escape(name)}`, lines);
      break;
    }
    default:
      throw new Error(`unknown tag type ${type} at ${path}`);
  }
}

export function canonical(root) {
  const lines = [`root ${escape(root.name)}`];
  describe(root.type, root.value, '.', lines);
  return lines.join('\n') + '\n';
}
