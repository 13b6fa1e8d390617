// Starts the room server in the foreground (scripts/server.sh runs it):
//   node src/main.js [--port N] [--all-addresses]
// On 127.0.0.1 unless --all-addresses; port 0 takes any free port. Prints `listening URL`
// once it takes connections, and stops on Ctrl-C or SIGTERM.
import { startServer } from './server.js';

function parse(args) {
  const options = { port: 2567, host: '127.0.0.1' };
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    if (arg === '--all-addresses') {
      options.host = '0.0.0.0';
    } else if (arg === '--port' && i + 1 < args.length && /^\d{1,5}$/.test(args[i + 1]) && Number(args[i + 1]) < 65536) {
      options.port = Number(args[++i]);
    } else {
      throw new Error(arg === '--port' ? '--port takes a number from 0 to 65535' : `unknown argument ${arg}`);
    }
  }
  return options;
}

let options;
try {
  options = parse(process.argv.slice(2));
} catch (e) {
  console.error(`server: ${e.message} (usage: [--port N] [--all-addresses])`);
  process.exit(2);
}
const server = await startServer(options);
console.log(`listening ${server.url}`);
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => {
    server.stop().then(() => process.exit(0));
  });
}
