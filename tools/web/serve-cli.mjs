// `make web-run`: serves the built site (node serve-cli.mjs SITE_DIR [PORT] [HOST]).
import {serve} from './serve.mjs';

const [root = 'build/web/site', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
const server = await serve(root, Number(port), host);
const {address, port: bound} = server.address();
console.log(`Tessivane: http://${address}:${bound}/ (Ctrl-C stops)`);
