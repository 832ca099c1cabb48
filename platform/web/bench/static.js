// The static page's answer to the clicks: what the program does, in a few lines.
const [label1, label2, label3, label4, button1, button2] =
    ['Label1', 'Label2', 'Label3', 'Label4', 'Button1', 'Button2'].map(name => document.querySelector(`[data-name="${name}"]`));
let numbers = [];
button1.addEventListener('click', () => {
    numbers = Array.from({ length: 30 }, () => Math.floor(Math.random() * 201) - 100);
    [label1, label2, label3].forEach((label, row) => { label.textContent = numbers.slice(row * 10, row * 10 + 10).join(', '); });
});
button2.addEventListener('click', () => {
    label4.textContent = numbers.filter(n => n > 0).reduce((a, b) => a + b, 0);
});
button1.focus();
