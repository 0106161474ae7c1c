// Minifies the JavaScript on stdin to stdout with Debian's terser (names and whitespace; properties are
// left alone, as the program and the page reach each other by property name). Run by web/stamp.mjs with
// NODE_PATH reaching Debian's node modules.
'use strict';
const { minify } = require('terser');

let source = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { source += chunk; });
process.stdin.on('end', async () => {
  try {
    const out = await minify(source, { ecma: 2020, compress: { passes: 2 }, mangle: true });
    process.stdout.write(out.code);
  } catch (e) {
    process.stderr.write(`minify: ${e.message}\n`);
    process.exit(1);
  }
});
