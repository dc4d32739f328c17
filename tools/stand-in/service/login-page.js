// What the browser shows in place of the real service's login. It loads nothing.

const DESCRIPTIONS = {
  free: ["Free", "The free add-ons"],
  pro: ["Pro", "Every add-on"],
  canary: ["Canary", "Every add-on, and early builds"],
};

const STYLE = `
  * { box-sizing: border-box; }
  body { margin: 0; min-height: 100vh; display: grid; place-items: center; color: #c9c2ae;
    background: radial-gradient(circle at 50% 25%, #17292c, #0b1416 65%); font: 16px Georgia, serif; }
  main { width: min(28rem, 100% - 2rem); text-align: center; }
  h1 { margin: 0; color: #f2d27a; font-size: 2rem; font-weight: normal; }
  p { margin: 0.75rem 0 2rem; line-height: 1.5; }
  form { display: grid; gap: 0.75rem; }
  button { font: inherit; color: inherit; cursor: pointer; background: none; border: 0; }
  button:focus-visible { outline: 2px solid #f2d27a; outline-offset: 2px; }
  .account { display: grid; grid-template-columns: 1fr auto; gap: 0.25rem 1rem; align-items: center;
    padding: 1rem 1.25rem; text-align: left; background: #ffffff08; border: 1px solid #4a4630;
    border-radius: 6px; }
  .account:hover { border-color: #f2d27a; background: #f2d27a12; }
  b { color: #f4ecd6; font-size: 1.1rem; font-weight: normal; }
  .tier { grid-area: 1 / 2 / 3; padding: 0.25rem 0.75rem; color: #f2d27a; font-size: 0.8rem;
    border: 1px solid #6f6338; border-radius: 1rem; }
  .cancel { justify-self: center; margin-top: 0.75rem; text-decoration: underline; }`;

const escape = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);

const page = (content) => `<!doctype html>
<html lang="en">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<link rel="icon" href="data:,">
<title>Sign in to Marrowby’s Waypost</title>
<style>${STYLE}</style>
<main><h1>Marrowby’s Waypost</h1>${content}</main>`;

function accountButton([name, { user }]) {
  const [tier, description] = DESCRIPTIONS[name];
  return `<button class="account" name="account" value="${name}">
    <b>${escape(user.name)}</b><span class="tier">${tier}</span><small>${description}</small>
  </button>`;
}

export const loginPage = (accounts) =>
  page(`<p>This is the local stand-in for the service.<br>Choose whom to sign in as.</p>
  <form method="post">
    ${Object.entries(accounts).map(accountButton).join("")}
    <button class="cancel">Cancel</button>
  </form>`);

export const errorPage = (reason) => page(`<p>${escape(reason)}</p>`);
