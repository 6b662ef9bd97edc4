// The game's scene dump (the JSON the page's test hook returns) as a flat list
// of nodes, and finding nodes by name the way scripted runs do: a NAME is a
// node name or a path of names ("Content/Play", "cellPanel/letters[3]")
// matched against the end of every node's path.
'use strict';

class Scene {
  constructor(json) {
    this.scene = json.scene;
    this.canvas = json.canvas;
    this.frame = json.frame;
    this.nodes = [];
    const walk = (list) => {
      for (const n of list || []) {
        this.nodes.push(n);
        walk(n.children);
      }
    };
    walk(json.nodes);
  }

  static parse(text) {
    return new Scene(JSON.parse(text));
  }

  // Every node whose path ends with NAME.
  matches(name) {
    return this.nodes.filter((n) => n.path === name || n.path.endsWith('/' + name));
  }

  // The node NAME stands for: the one active match, or the only match when
  // none is active; null when nothing matches. Several active matches are an
  // error, as in scripted runs.
  find(name) {
    const all = this.matches(name);
    const active = all.filter((n) => n.activeInHierarchy);
    if (active.length === 1) return active[0];
    if (active.length > 1)
      throw new Error(`"${name}" names ${active.length} active nodes: ${active.map((n) => n.path).join(', ')}`);
    return all.length === 1 ? all[0] : null;
  }

  // The node, which must exist.
  get(name) {
    const n = this.find(name);
    if (!n) throw new Error(`no node "${name}" in scene ${this.scene}`);
    return n;
  }

  isActive(name) {
    const n = this.find(name);
    return !!n && n.activeInHierarchy;
  }

  // The node's label text, or that of the first label below it (depth first).
  text(name) {
    const n = this.find(name);
    return n ? textOf(n) : undefined;
  }

  // Active nodes below `parent` whose own name is `name` (e.g. every
  // "letters[i]" of the cell panel) in dump order.
  activeBelow(parent, pattern) {
    const out = [];
    const walk = (n) => {
      for (const c of n.children || []) {
        if (!c.activeInHierarchy) continue;
        if (pattern.test(c.name)) out.push(c);
        walk(c);
      }
    };
    walk(parent);
    return out;
  }
}

function textOf(node) {
  if (node.text !== undefined) return node.text;
  for (const c of node.children || []) {
    const t = textOf(c);
    if (t !== undefined) return t;
  }
  return undefined;
}

function centre(node) {
  const r = node.rect;
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

// A few lines about a node for failure messages.
function describe(node) {
  if (!node) return 'missing';
  const parts = [node.path, node.activeInHierarchy ? 'active' : 'inactive'];
  if (node.interactable !== undefined) parts.push(node.interactable ? 'interactable' : 'not-interactable');
  if (node.sprite !== undefined) parts.push(`sprite ${node.sprite}`);
  const t = textOf(node);
  if (t !== undefined) parts.push(`text ${JSON.stringify(t)}`);
  const r = node.rect;
  parts.push(`rect ${r.x},${r.y} ${r.w}x${r.h}`);
  return parts.join(', ');
}

module.exports = { Scene, textOf, centre, describe };
